#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Bounds a JSON text must keep before it is parsed at all. Every file the game reads is
// checked against its own bounds first, so that a damaged or hostile file is refused in
// one linear pass with its line and column: no stack overflow on deep nesting (parsed
// values are copied, compared and printed recursively), no quadratic insertion into an
// object with a huge number of keys, no number beyond the range of a double (which the
// parser would throw for without saying where), and no file read that never ends.
class JsonLimits {
public:
    std::size_t maxBytes = 1 << 20;
    int maxDepth = 32;
    std::size_t maxKeysPerObject = 1024;

    // Why the text breaks a bound ("line 3, column 7: nesting deeper than 32 levels"), or
    // nothing when it keeps them all. Syntax is the parser's business, not this check's.
    std::optional<std::string> Check(const std::string& text) const;

    // The text with every number beyond the range of a double, and every NaN, Infinity and
    // -Infinity, replaced by `mark`; the numbers replaced, cut short, are appended to
    // `found` in text order.
    static std::string ReplaceHugeNumbers(const std::string& text, const std::string& mark,
                                          std::vector<std::string>& found);

    // At most `max` characters of `text`, marked when cut, so a huge value in a file never
    // turns into a huge message.
    static std::string Excerpt(const std::string& text, std::size_t max = 40);
};

}  // namespace engine
