/*
 * Turns styled characters into positioned glyphs: the text is broken into lines, shrunk if asked,
 * then walked line by line with a pen that moves right and a baseline that moves down. The lines
 * are kept in lines_, which the fitting step fills and the vertical placement and glyph loop then
 * read, so fitting has to come first.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// Both helpers rely on TextAnchor listing its values row by row, three to a row: MiddleRight is 5,
// so column 2 and row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

float TextLayout::Advance(const StyledChar& c, float scale) const { return atlas_.Find(c.codepoint, c.bold).advance * scale; }

void TextLayout::BreakLines(const std::vector<StyledChar>& text, const TextBox& box) {
    const float scale = box.fontSize / atlas_.GetBakeSize();
    lines_.clear();
    Line line;
    size_t lastSpace = 0;
    bool haveSpace = false;
    float widthAtSpace = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i].codepoint == '\n') {
            line.end = i;
            lines_.push_back(line);
            line = {i + 1, i + 1, 0.0f};
            haveSpace = false;
            continue;
        }
        const float advance = Advance(text[i], scale);
        if (text[i].codepoint == ' ') {
            lastSpace = i;
            haveSpace = true;
            // Taken before the space is added, so a line broken here is aligned without its
            // trailing space.
            widthAtSpace = line.width;
        } else if (box.wrap && haveSpace && line.width + advance > box.size.x) {
            lines_.push_back({line.begin, lastSpace, widthAtSpace});
            // The characters after the space move down with their width. With advances of 10 and a
            // width of 50, "abc def" breaks at 'e': the first line keeps 30, and the next starts
            // at 50 - 30 - 10 = 10 for the 'd'.
            line = {lastSpace + 1, lastSpace + 1, line.width - widthAtSpace - Advance(text[lastSpace], scale)};
            haveSpace = false;
        }
        line.width += advance;
    }
    // The last line is stored even when empty, so a text ending in '\n' counts one more line.
    line.end = text.size();
    lines_.push_back(line);
}

float TextLayout::LineStartX(const Line& line, const TextBox& box) const {
    switch (Column(box.alignment)) {
        case 0: return 0.0f;
        case 1: return (box.size.x - line.width) * 0.5f;
        default: return box.size.x - line.width;
    }
}

// The block of lines is as tall as its line pitch; the first baseline sits the font's
// ascent below its top, with the rest of the pitch shared above and below.
float TextLayout::FirstBaseline(const TextBox& box, float scale) const {
    const float pitch = LineHeight(box.fontSize);
    const float block = pitch * static_cast<float>(lines_.size());
    float top = box.size.y;
    if (Row(box.alignment) == 1) top = (box.size.y + block) * 0.5f;
    // With y up, a lower-aligned block has its top at its own height, which puts its bottom at 0.
    if (Row(box.alignment) == 2) top = block;
    const float glyphHeight = (atlas_.GetAscent() + atlas_.GetDescent()) * scale;
    return top - (pitch - glyphHeight) * 0.5f - atlas_.GetAscent() * scale;
}

// Advances grow in proportion to the font size, so one measure gives the size that fits; a
// wrapping text keeps its size, as shrinking would move its breaks.
TextBox TextLayout::Fitted(const std::vector<StyledChar>& text, const TextBox& box) {
    BreakLines(text, box);
    if (!box.shrinkToFit || box.wrap) return box;
    float widest = 0.0f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    // The zero check also keeps the division below from dividing by zero.
    if (widest <= box.size.x || widest <= 0.0f) return box;
    TextBox fitted = box;
    // A widest line of 300 in a box of 200 takes size 48 down to 32; a negative box width counts
    // as 0.
    fitted.fontSize = box.fontSize * std::max(box.size.x, 0.0f) / widest;
    // Breaks again for the widths, which alignment reads; the breaks themselves stay, since
    // nothing wraps here.
    BreakLines(text, fitted);
    return fitted;
}

int TextLayout::Place(const std::vector<StyledChar>& text, const TextBox& requested, std::vector<PlacedGlyph>& out) {
    // Leaves before lines_ is refilled, so it may still hold an earlier text's lines.
    if (text.empty()) return 0;
    const TextBox box = Fitted(text, requested);
    const float scale = box.fontSize / atlas_.GetBakeSize();
    float baseline = FirstBaseline(box, scale);
    for (const Line& line : lines_) {
        float pen = LineStartX(line, box);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = atlas_.Find(text[i].codepoint, text[i].bold);
            if (g.offsetMax.x > g.offsetMin.x && text[i].codepoint != ' ') {
                const glm::vec2 pen2(pen, baseline);
                out.push_back({pen2 + g.offsetMin * scale, pen2 + g.offsetMax * scale, g.uvMin, g.uvMax, text[i].color});
            }
            // Advances for undrawn characters too, or spaces would collapse.
            pen += g.advance * scale;
        }
        baseline -= LineHeight(box.fontSize);
    }
    return static_cast<int>(lines_.size());
}

}  // namespace engine
