// stb_image's code, for reading the reference pictures back.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
