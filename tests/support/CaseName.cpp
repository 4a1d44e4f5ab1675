/*
 * Keeps letters and digits, spells out a minus or point that precedes a digit, and turns any other
 * run of characters into one underscore. Index 3 with "-2.5 fast" gives "3_minus2p5_fast".
 */
#include "tests/support/CaseName.h"

#include <cctype>

namespace tavimo::test {
namespace {

// Checked before a piece is added, so a name can end slightly longer.
constexpr std::size_t kMaxWords = 48;

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string ReadableCaseName(std::size_t index, const std::string& words) {
    std::string name = std::to_string(index);
    bool gap = true;  // after the index comes a separator
    for (std::size_t i = 0; i < words.size() && name.size() < kMaxWords; ++i) {
        const char c = words[i];
        const bool beforeDigit = i + 1 < words.size() && std::isdigit(static_cast<unsigned char>(words[i + 1]));
        std::string piece;
        if (IsWordChar(c))
            piece = std::string(1, c);
        else if (c == '-' && beforeDigit)
            piece = "minus";
        else if (c == '.' && beforeDigit)
            piece = "p";
        // The gap is only noted, so trailing separators leave no underscore.
        if (piece.empty()) {
            gap = true;
            continue;
        }
        if (gap) name += '_';
        gap = false;
        name += piece;
    }
    return name;
}

}  // namespace tavimo::test
