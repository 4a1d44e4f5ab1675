#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// One glyph of the atlas: where it sits in the bitmap and how it is placed on the line,
// in pixels at the atlas's bake size.
struct Glyph {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 offsetMin{0.0f};  // from the pen on the baseline, y up
    glm::vec2 offsetMax{0.0f};
    float advance = 0.0f;
};

// The interface's two faces, regular and bold, rasterised once with stb_truetype into one
// single-channel bitmap: printable ASCII and Latin-1. Characters outside it draw as '?'.
class FontAtlas {
public:
    // Reads DejaVuSans.ttf and DejaVuSans-Bold.ttf from `folder`; throws naming the file
    // and the reason when one is missing or unreadable.
    static FontAtlas Load(const std::string& folder);

    const Glyph& Find(std::uint32_t codepoint, bool bold) const;
    float GetBakeSize() const { return kBakeSize; }
    float GetAscent() const { return ascent_; }    // pixels above the baseline at the bake size
    float GetDescent() const { return descent_; }  // pixels below it, positive
    int GetWidth() const { return kSize; }
    int GetHeight() const { return kSize; }
    const std::vector<std::uint8_t>& GetPixels() const { return pixels_; }

    static constexpr int kSize = 1024;
    static constexpr float kBakeSize = 48.0f;
    static constexpr std::uint32_t kFirst = 32;
    static constexpr std::uint32_t kCount = 224;  // 32 … 255

private:
    void Bake(const std::vector<unsigned char>& regular, const std::vector<unsigned char>& bold);

    std::vector<std::uint8_t> pixels_;
    std::array<std::array<Glyph, kCount>, 2> glyphs_{};
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
};

}  // namespace engine
