#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMarkup.h"

namespace engine {

// One glyph placed in a text's rectangle: pixel corners (origin at the rectangle's lower
// left, y up) and where it is in the atlas.
struct PlacedGlyph {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    Color color;
};

struct TextBox {
    glm::vec2 size{0.0f};  // the rectangle, in the same pixels as the font size
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    // Without wrapping: a text wider than the box is drawn at the font size that makes its
    // widest line exactly as wide as the box (never larger than fontSize).
    bool shrinkToFit = false;
};

// Lays styled characters out in a rectangle: lines break at '\n' and, when wrapping, at the
// last space that keeps a line inside the width (a word longer than the width stands alone
// and overflows); lines are aligned as the anchor says. The lists are reused between calls.
class TextLayout {
public:
    explicit TextLayout(const FontAtlas& atlas) : atlas_(atlas) {}

    // Appends the glyphs of `text` to `out`; returns the number of lines.
    int Place(const std::vector<StyledChar>& text, const TextBox& requested, std::vector<PlacedGlyph>& out);
    float LineHeight(float fontSize) const { return fontSize * 1.2f; }

private:
    struct Line {
        size_t begin = 0;
        size_t end = 0;  // one past the last character drawn
        float width = 0.0f;
    };
    void BreakLines(const std::vector<StyledChar>& text, const TextBox& box);
    TextBox Fitted(const std::vector<StyledChar>& text, const TextBox& box);
    float Advance(const StyledChar& c, float scale) const;
    float LineStartX(const Line& line, const TextBox& box) const;
    float FirstBaseline(const TextBox& box, float scale) const;

    const FontAtlas& atlas_;
    std::vector<Line> lines_;
};

}  // namespace engine
