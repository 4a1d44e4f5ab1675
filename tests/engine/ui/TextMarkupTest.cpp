/*
 * Checks how TextMarkup turns tagged text into characters that each carry a codepoint, a colour
 * and a bold flag. Parse runs the parser with a grey base colour, and Plain flattens the result to
 * ASCII, so the table of cases can compare visible text alone. The separate tests then look at
 * what Plain drops, namely the styles, the alpha and the colour parser on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextMarkup.h"

using engine::Color;
using engine::StyledChar;
using engine::TextMarkup;

namespace {

const Color kBase{0.5f, 0.5f, 0.5f, 1.0f};
const Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};

std::vector<StyledChar> Parse(const std::string& text) {
    std::vector<StyledChar> out;
    TextMarkup::Parse(text, kBase, out);
    return out;
}

std::string Plain(const std::vector<StyledChar>& chars) {
    std::string s;
    // One '#' stands for one codepoint, not one byte: the two bytes \xc3\xa9 give a single '#'.
    for (const StyledChar& c : chars) s += c.codepoint < 128 ? static_cast<char>(c.codepoint) : '#';
    return s;
}

struct MarkupCase {
    const char* text;
    const char* shown;  // the characters drawn, '#' for one outside ASCII
};

class MarkupShownTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupShownTest, TagsWeKnowAreHiddenAndEverythingElseShows) {
    EXPECT_EQ(Plain(Parse(GetParam().text)), GetParam().shown);
}

// In the case "bad \xc3" the cut-off UTF-8 sequence must come out of the parser as a real '?',
// since Plain would show a codepoint outside ASCII as '#'.
INSTANTIATE_TEST_SUITE_P(Cases, MarkupShownTest,
                         ::testing::Values(MarkupCase{"plain", "plain"}, MarkupCase{"<b>bold</b> not", "bold not"},
                                           MarkupCase{"welcome to <color=yellow><b>Tavimo</b></color>", "welcome to Tavimo"},
                                           MarkupCase{"<color=#ff000080>red</color>", "red"},
                                           // A typo stays visible instead of swallowing the line.
                                           MarkupCase{"<colour=red>x", "<colour=red>x"}, MarkupCase{"<color=nope>x", "<color=nope>x"},
                                           MarkupCase{"a < b", "a < b"}, MarkupCase{"open <b", "open <b"},
                                           // A closing tag with nothing open is shown too.
                                           MarkupCase{"x</b>", "x</b>"}, MarkupCase{"caf\xc3\xa9", "caf#"},
                                           MarkupCase{"bad \xc3", "bad ?"}, MarkupCase{"", ""}));

TEST(TextMarkupTest, StylesFollowTheTagsAndNest) {
    // With the tags gone the letters a to f sit at indexes 0 to 5, which the checks below rely on.
    const auto chars = Parse("a<color=yellow>b<b>c</b><color=#0000ff>d</color>e</color>f");
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_EQ(chars[0].color, kBase);
    EXPECT_EQ(chars[1].color, kYellow);
    EXPECT_TRUE(chars[2].bold);
    EXPECT_FALSE(chars[3].bold);
    // Six hex digits name no alpha, and the colour comes out opaque.
    EXPECT_EQ(chars[3].color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(chars[4].color, kYellow) << "the inner colour ends, the outer one is back";
    EXPECT_EQ(chars[5].color, kBase);
}

TEST(TextMarkupTest, AColouredWordFadesWithItsLabel) {
    std::vector<StyledChar> out;
    TextMarkup::Parse("<color=white>x</color>", {1.0f, 1.0f, 1.0f, 0.5f}, out);
    ASSERT_EQ(out.size(), 1u);
    // White itself is opaque, so the 0.5 can only come from the base colour passed in: a colour
    // tag must not undo a label's fade.
    EXPECT_FLOAT_EQ(out[0].color.a, 0.5f);
}

TEST(TextMarkupTest, ColoursByNameAndByHex) {
    Color c;
    EXPECT_TRUE(TextMarkup::ParseColor("#336699", c));
    // 0x66 is 102, and 102 / 255 is 0.4.
    EXPECT_NEAR(c.g, 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Quotes around the value are accepted.
    EXPECT_TRUE(TextMarkup::ParseColor("\"orange\"", c));
    // Refused in turn: five digits, a letter that is no hex digit, and an empty value.
    EXPECT_FALSE(TextMarkup::ParseColor("#12345", c));
    EXPECT_FALSE(TextMarkup::ParseColor("#gg0000", c));
    EXPECT_FALSE(TextMarkup::ParseColor("", c));
}

}  // namespace
