/*
 * Checks bytes against well-formed UTF-8 and rewrites those that fail as visible escapes. IsValid
 * and Valid both walk the text by SequenceLength, where 0 means that no sequence starts at that
 * byte. Valid copies good sequences whole and escapes bad bytes one at a time.
 */
#include "engine/platform/io/Utf8Text.h"

#include <cstdio>

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// The ranges of RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t Utf8Text::SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char c = byte(0);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    // Only the second byte has a narrowed range. After E0 it starts at A0, which refuses the
    // overlong E0 80 80; after ED it ends at 9F, which shuts out the surrogates.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) length = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4) length = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
    if (length == 0 || at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    return length;
}

bool Utf8Text::IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string Utf8Text::Valid(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
        out += escaped;
        // Steps over one byte only, so a good character after a broken start survives: C3 41
        // becomes \xC3 followed by A.
        ++i;
    }
    return out;
}

}  // namespace engine
