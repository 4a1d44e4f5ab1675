#pragma once
#include <string>
#include <vector>

#include "engine/platform/window/CapturedImage.h"
#include "engine/ui/FontAtlas.h"

namespace tavimo {

// One picture a level: the board as the game drew it, with the level's name under it (one
// line a '\n').
struct SheetEntry {
    std::string label;
    engine::CapturedImage picture;
};

// Lays the pictures of the levels out in rows, in the order given, each shrunk to one
// thumbnail size with its label centred below, on the game's backdrop colour. Labels of
// more than two lines make every label's room that much taller.
class ContactSheet {
public:
    static constexpr int kColumns = 8;
    static constexpr int kShrink = 2;  // pictures are taken at twice the thumbnail size
    static constexpr int kLabelHeight = 34;
    static constexpr int kLineHeight = 14;
    static constexpr float kLabelPixels = 12.0f;

    explicit ContactSheet(const engine::FontAtlas& font) : font_(font) {}
    engine::CapturedImage Compose(const std::vector<SheetEntry>& entries) const;

private:
    void Blit(const engine::CapturedImage& picture, int left, int top, engine::CapturedImage& sheet) const;
    void Label(const std::string& text, int centreX, int baseline, engine::CapturedImage& sheet) const;
    void Glyph(const engine::Glyph& glyph, float penX, int baseline, engine::CapturedImage& sheet) const;
    float TextWidth(const std::string& text) const;

    const engine::FontAtlas& font_;
};

}  // namespace tavimo
