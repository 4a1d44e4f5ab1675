/*
 * Bakes two font files into one bitmap with stb_truetype and keeps a glyph table for each face.
 * Load reads both files before baking, and their bytes are needed only until Bake returns. After
 * that Find answers from the tables alone.
 */
#include "engine/ui/FontAtlas.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace engine {
namespace {

std::vector<unsigned char> ReadFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read the interface font (install fonts-dejavu-core and configure again)");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (stbtt_GetNumberOfFonts(bytes.data()) <= 0) throw std::runtime_error(path + ": not a TrueType font");
    return bytes;
}

Glyph ToGlyph(const stbtt_packedchar& c) {
    const float size = static_cast<float>(FontAtlas::kSize);
    Glyph g;
    g.uvMin = {static_cast<float>(c.x0) / size, static_cast<float>(c.y0) / size};
    g.uvMax = {static_cast<float>(c.x1) / size, static_cast<float>(c.y1) / size};
    // The library's offsets grow downwards while Glyph has y up, so the two are negated and trade
    // places: yoff -30 and yoff2 5 become a minimum of -5 and a maximum of 30.
    g.offsetMin = {c.xoff, -c.yoff2};
    g.offsetMax = {c.xoff2, -c.yoff};
    g.advance = c.xadvance;
    return g;
}

}  // namespace

FontAtlas FontAtlas::Load(const std::string& folder) {
    FontAtlas atlas;
    const std::vector<unsigned char> regular = ReadFont(folder + "/DejaVuSans.ttf");
    const std::vector<unsigned char> bold = ReadFont(folder + "/DejaVuSans-Bold.ttf");
    atlas.Bake(regular, bold);
    return atlas;
}

void FontAtlas::Bake(const std::vector<unsigned char>& regular, const std::vector<unsigned char>& bold) {
    pixels_.assign(static_cast<size_t>(kSize) * kSize, 0);
    stbtt_pack_context pack;
    // Two pixels of padding keep neighbouring glyphs from bleeding into each other when the bitmap
    // is filtered.
    if (!stbtt_PackBegin(&pack, pixels_.data(), kSize, kSize, 0, 2, nullptr)) throw std::runtime_error("font atlas: out of memory");
    const std::vector<unsigned char>* faces[] = {&regular, &bold};
    for (int face = 0; face < 2; ++face) {
        stbtt_packedchar packed[kCount];
        if (!stbtt_PackFontRange(&pack, faces[face]->data(), 0, kBakeSize, static_cast<int>(kFirst), static_cast<int>(kCount), packed)) {
            // The packing context owns memory of its own, so it must be ended before the throw as
            // well.
            stbtt_PackEnd(&pack);
            throw std::runtime_error("font atlas: the glyphs do not fit");
        }
        for (std::uint32_t i = 0; i < kCount; ++i) glyphs_[static_cast<size_t>(face)][i] = ToGlyph(packed[i]);
    }
    stbtt_PackEnd(&pack);
    stbtt_fontinfo info;
    stbtt_InitFont(&info, regular.data(), 0);
    int ascent = 0, descent = 0, gap = 0;
    // The line metrics come from the regular face and serve bold text too.
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(-descent) * scale;
}

const Glyph& FontAtlas::Find(std::uint32_t codepoint, bool bold) const {
    // Must come before the subtraction, which would otherwise index outside the table: 0x20AC
    // turns into '?', entry 63 - 32 = 31.
    if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = '?';
    return glyphs_[bold ? 1 : 0][codepoint - kFirst];
}

}  // namespace engine
