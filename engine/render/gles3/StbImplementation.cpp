// The stb libraries are single headers: their code is compiled here, once, so that the
// desktop and the web build carry the same version of it.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#if !defined(__EMSCRIPTEN__)
#include <cstdlib>

#include <zlib.h>

// A screenshot's pixels are deflated by zlib where we have it: a 540 × 960 frame takes about
// 8 ms and 67 KB against stb's own 20 ms and 91 KB, and every run that captures a picture
// (the first frame's start-up figure, the render tests, the level sheet) waits for it. stb
// frees what this returns with free(); null tells it the encoding failed.
static unsigned char* TavimoDeflate(unsigned char* data, int length, int* outLength, int /*stbQuality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out) return nullptr;
    if (compress2(out, &size, data, static_cast<uLong>(length), Z_DEFAULT_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}
#define STBIW_ZLIB_COMPRESS TavimoDeflate
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
