// stb_image's decoder, compiled once for the contact sheet's PNG reading.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
