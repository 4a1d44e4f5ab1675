#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// One character of a text with the style its markup gave it.
struct StyledChar {
    std::uint32_t codepoint = 0;
    Color color;
    bool bold = false;
};

// Reads a text's markup: <b>…</b> for bold, <color=NAME>…</color> or <color=#RRGGBB[AA]>
// for colour, nested. A tag it does not know, or one left open, stays as plain text, so a
// typo shows instead of hiding the rest of the line. UTF-8 is decoded; a broken sequence
// reads as '?'.
class TextMarkup {
public:
    // Appends to `out` (cleared first), so that a caller can reuse its list every frame.
    static void Parse(std::string_view text, const Color& baseColor, std::vector<StyledChar>& out);
    // A colour name (red, green, blue, yellow, white, black, orange, purple, grey) or
    // #RRGGBB / #RRGGBBAA; false when it is neither.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
