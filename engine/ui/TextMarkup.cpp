/*
 * Splits marked-up UTF-8 text into code points that carry a colour and a bold flag. Parse walks
 * the bytes once: at a '<' it lets ApplyTag change the running Style and skips the tag, and
 * otherwise Decode reads one character, which is stored with the style of that moment. A tag that
 * ApplyTag refuses leaves the style untouched, and its '<' is then read as an ordinary character.
 */
#include "engine/ui/TextMarkup.h"

#include <array>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are compared exactly, so "Red" does not match.
constexpr NamedColor kNames[] = {
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},      {"green", {0.0f, 0.5f, 0.0f, 1.0f}},     {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 0.92f, 0.016f, 1.0f}}, {"white", {1.0f, 1.0f, 1.0f, 1.0f}},     {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"orange", {1.0f, 0.65f, 0.0f, 1.0f}},   {"purple", {0.5f, 0.0f, 0.5f, 1.0f}},    {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes `out` only on success. Six digits leave alpha at 1: FF8000 gives 1, 128/255 and 0. The
// length check also keeps hex[i + 1] in range.
bool ParseHex(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// One UTF-8 character from text[at]; `at` moves past it.
std::uint32_t Decode(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // A stray continuation byte or a sequence cut off by the end of the text uses up just its lead
    // byte, so reading resumes at the next byte.
    if (extra < 0 || at + static_cast<size_t>(extra) > text.size()) return '?';
    // The mask keeps the lead byte's payload bits. For C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives
    // E9.
    std::uint32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at]);
        // The offending byte is not consumed, so it is read next as a character of its own.
        if ((next & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (next & 0x3F);
        ++at;
    }
    return cp;
}

// The style state while reading; colours nest up to a small depth, deeper ones are kept flat.
struct Style {
    // Slot 0 holds the base colour, so depth 0 means no colour tag is open.
    std::array<Color, 8> colors;
    int depth = 0;
    int boldDepth = 0;
};

// Applies the tag at text[at] when it is one we know; returns its length, 0 otherwise.
size_t ApplyTag(std::string_view text, size_t at, Style& style) {
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    const std::string_view tag = text.substr(at + 1, close - at - 1);
    const size_t length = close - at + 1;
    if (tag == "b") {
        ++style.boldDepth;
    } else if (tag == "/b" && style.boldDepth > 0) {
        --style.boldDepth;
    } else if (tag == "/color" && style.depth > 0) {
        --style.depth;
    } else if (tag.substr(0, 6) == "color=") {
        Color color;
        if (!TextMarkup::ParseColor(tag.substr(6), color)) return 0;
        // Depth stops at 7, the last slot, which keeps the index inside the array.
        if (style.depth + 1 < static_cast<int>(style.colors.size())) ++style.depth;
        style.colors[static_cast<size_t>(style.depth)] = color;
    } else {
        return 0;
    }
    return length;
}

}  // namespace

bool TextMarkup::ParseColor(std::string_view value, Color& out) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1), out);
    for (const NamedColor& named : kNames) {
        if (named.name != value) continue;
        out = named.color;
        return true;
    }
    return false;
}

void TextMarkup::Parse(std::string_view text, const Color& baseColor, std::vector<StyledChar>& out) {
    out.clear();
    Style style;
    style.colors[0] = baseColor;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            const size_t tag = ApplyTag(text, at, style);
            if (tag > 0) {
                at += tag;
                continue;
            }
        }
        const std::uint32_t cp = Decode(text, at);
        Color color = style.colors[static_cast<size_t>(style.depth)];
        // The base colour already carries its own alpha, so multiplying at depth 0 would turn 0.5
        // into 0.25.
        if (style.depth > 0) color.a *= baseColor.a;  // a fading label fades its coloured words too
        out.push_back({cp, color, style.boldDepth > 0});
    }
}

}  // namespace engine
