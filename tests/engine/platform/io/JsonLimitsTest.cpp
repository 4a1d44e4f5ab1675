/*
 * Feeds raw JSON text to JsonLimits in two ways. Check returns nothing, or a message with the line
 * and column where a bound was passed; ReplaceHugeNumbers returns the text with numbers no double
 * can hold swapped for a substitute, and lists what it swapped. Check looks at bounds and not at
 * grammar, so an unclosed string passes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/io/JsonLimits.h"

namespace engine {
namespace {

// The 3 and the 2 are the nesting levels and the keys per object that the messages below quote.
const JsonLimits kSmall{1 << 20, 3, 2};

struct LimitCase {
    const char* name;
    std::string text;
    // Empty when the text is within the bounds.
    std::optional<std::string> fault;
};

// The scan passes over strings, spaces and words in bulk: what it reports, and where, must
// not depend on what it passed over.
TEST(JsonLimitsTest, FindsEachBoundWithItsLineAndColumn) {
    const std::vector<LimitCase> kCases = {
        {"within every bound", R"({"a": [1, 2.5, -3e2], "b": true})", std::nullopt},
        {"too deep", "[[[\n [0]]]]", "line 2, column 2: nesting deeper than 3 levels"},
        {"too many keys", R"({"a": 1, "b": 2, "c": 3})", "line 1, column 16: an object with more than 2 keys"},
        {"commas in an array are no keys", "[1, 2, 3, 4]", std::nullopt},
        {"brackets and commas inside a string", R"({"a": "[[[[,,,,{{{{", "b": 1})", std::nullopt},
        {"an escaped quote keeps the string open", R"(["\"[[[["])", std::nullopt},
        {"an escaped backslash closes it", R"(["\\", [[[0]]]])", "line 1, column 10: nesting deeper than 3 levels"},
        {"a line break in a string counts as a line", "[\"a\nb\",\n  [[[0]]]]", "line 3, column 5: nesting deeper than 3 levels"},
        {"an escaped line break does not count", "[\"a\\\nb\", [[[0]]]]", "line 1, column 12: nesting deeper than 3 levels"},
        {"a backslash at the very end", "[\"\\", std::nullopt},
        {"an unclosed string", "[\"[[[[", std::nullopt},
        {"a huge exponent", "[1,\n 1e400]", "line 2, column 2: the number 1e400 is beyond the range of a double"},
        {"a huge negative exponent", "[-1E+400]", "line 1, column 2: the number -1E+400 is beyond the range of a double"},
        {"a tiny number is only rounded", "[1e-400]", std::nullopt},
        {"308 digits fit a double", "[" + std::string(308, '9') + "]", std::nullopt},
        {"309 digits do not", "[" + std::string(309, '9') + "]",
         "line 1, column 2: the number " + std::string(40, '9') + "... is beyond the range of a double"},
        {"words with an e are no numbers", "[true, false, null]", std::nullopt},
        {"a zero byte", std::string("[1,\0 2]", 7), std::nullopt},
    };
    for (const LimitCase& c : kCases) EXPECT_EQ(kSmall.Check(c.text), c.fault) << c.name;
}

TEST(JsonLimitsTest, ReplacesOnlyTheNumbersBeyondADouble) {
    std::vector<std::string> found;
    const std::string text = "{\"a\": 1e400, \"s\": \"1e400\", \"b\": [2, -" + std::string(400, '7') + "], \"c\": 1e-400}";
    EXPECT_EQ(JsonLimits::ReplaceHugeNumbers(text, "X", found), "{\"a\": X, \"s\": \"1e400\", \"b\": [2, X], \"c\": 1e-400}");
    // A quoted number is cut to 40 characters with the sign counted, hence 39 sevens after the
    // minus. The "1e400" inside a string is neither replaced nor listed.
    EXPECT_EQ(found, (std::vector<std::string>{"1e400", "-" + std::string(39, '7') + "..."}));
}

// NaN, Infinity and -Infinity are found whole, wherever they stand; a word or a number that
// only starts like one is left as it is.
TEST(JsonLimitsTest, ReplacesNaNAndInfinityButNothingThatOnlyStartsLikeThem) {
    std::vector<std::string> found;
    const std::string text = R"({"a": [NaN, -Infinity, Infinity, -1, -Inf, Nope, In, -0.5e1, "NaN"], "I": -Infinity})";
    EXPECT_EQ(JsonLimits::ReplaceHugeNumbers(text, "X", found),
              R"({"a": [X, X, X, -1, -Inf, Nope, In, -0.5e1, "NaN"], "I": X})");
    // Listed in order of appearance and with repeats, so -Infinity stands twice.
    EXPECT_EQ(found, (std::vector<std::string>{"NaN", "-Infinity", "Infinity", "-Infinity"}));
}

}  // namespace
}  // namespace engine
