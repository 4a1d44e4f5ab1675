/*
 * Lays out strings with a real font atlas and checks line counts and the extent of the glyphs
 * placed. Lay parses the markup, replaces the contents of glyphs and returns the number of lines;
 * Left and Right then read the outermost edges over all lines. They describe the last Lay, so a
 * width needed later must be saved before the next one. The y axis points up from the bottom of
 * the box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"

using engine::FontAtlas;
using engine::PlacedGlyph;
using engine::StyledChar;
using engine::TextAnchor;
using engine::TextBox;
using engine::TextLayout;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    static const FontAtlas& Atlas() {
        static const FontAtlas atlas = FontAtlas::Load(TAVIMO_FONT_DIR);
        return atlas;
    }

    int Lay(const std::string& text, TextBox box) {
        std::vector<StyledChar> chars;
        engine::TextMarkup::Parse(text, engine::Color::White(), chars);
        glyphs.clear();
        return TextLayout(Atlas()).Place(chars, box, glyphs);
    }

    float Left() const {
        // Starts far beyond the boxes used here; with no glyphs placed, Left gives 1e9 and Right
        // -1e9.
        float x = 1e9f;
        for (const PlacedGlyph& g : glyphs) x = std::min(x, g.min.x);
        return x;
    }
    float Right() const {
        float x = -1e9f;
        for (const PlacedGlyph& g : glyphs) x = std::max(x, g.max.x);
        return x;
    }

    std::vector<PlacedGlyph> glyphs;
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesThatKeepThemInsideTheWidth) {
    const TextBox wide{{2000.0f, 200.0f}, 48.0f};
    EXPECT_EQ(Lay("one two three", wide), 1);
    const TextBox narrow{{130.0f, 200.0f}, 48.0f};
    EXPECT_EQ(Lay("one two three", narrow), 3);
    EXPECT_LE(Right() - Left(), 130.0f);
    // 13 characters less the two spaces leave 11.
    EXPECT_EQ(glyphs.size(), 11u) << "spaces at the breaks are not drawn";
}

// A caption that shrinks keeps its size while it fits, and otherwise takes the size that
// makes it as wide as its box, centred in it; a wrapping text never shrinks.
TEST_F(TextLayoutTest, AOneLineTextThatShrinksToFitStaysInsideItsBox) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        bool fits;
    };
    // The last case has no space to break at and must not shrink, so it runs past its 200.
    for (const Case& c : {Case{"level : 1", 600.0f, false, true}, Case{"level : 99999", 200.0f, false, true},
                          Case{"Tutorial", 60.0f, false, true}, Case{"level:99999", 200.0f, true, false}}) {
        TextBox box{{c.width, 100.0f}, 60.0f, TextAnchor::MiddleCenter, c.wrap, true};
        Lay(c.text, box);
        const float width = Right() - Left();
        // Ink may stand a pixel or two past the advances that were fitted.
        EXPECT_EQ(Left() >= -2.0f && Right() <= c.width + 2.0f, c.fits) << c.text << " in " << c.width << ": " << Left() << ".." << Right();
        if (c.fits) {
            EXPECT_NEAR(Left(), c.width - Right(), 2.0f) << c.text << " is centred";
        }
        // The 600 wide case fits at size 60 unaided, so laying it again without shrinking must
        // give the same width.
        box.shrinkToFit = false;
        Lay(c.text, box);
        if (c.width == 600.0f) {
            EXPECT_FLOAT_EQ(Right() - Left(), width) << "a text that fits keeps its size";
        }
    }
}

TEST_F(TextLayoutTest, AWordLongerThanTheWidthStandsAloneAndOverflows) {
    // The two short words and the long one get a line each: a word is not split, so the width is
    // exceeded.
    EXPECT_EQ(Lay("a extraordinarily b", {{150.0f, 100.0f}, 48.0f}), 3);
    EXPECT_GT(Right() - Left(), 150.0f);
}

TEST_F(TextLayoutTest, NewlinesBreakAndWrappingCanBeSwitchedOff) {
    // The box is wide enough that nothing wraps, so the four lines come from the three newlines,
    // counting the empty line between the pair.
    EXPECT_EQ(Lay("a\nb\n\nc", {{1000.0f, 100.0f}, 48.0f}), 4);
    TextBox box{{50.0f, 100.0f}, 48.0f};
    box.wrap = false;
    EXPECT_EQ(Lay("one two three", box), 1);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInItsRectangle) {
    struct Case {
        TextAnchor anchor;
        float expectedLeftShare;  // where the line's middle sits across the width
    };
    for (const Case c : {Case{TextAnchor::MiddleLeft, 0.0f}, Case{TextAnchor::MiddleCenter, 0.5f}, Case{TextAnchor::MiddleRight, 1.0f}}) {
        Lay("Level", {{1000.0f, 200.0f}, 48.0f, c.anchor});
        const float width = Right() - Left();
        // The space left over, 1000 - width, goes wholly to the right of the line, half to each
        // side, or wholly to its left.
        EXPECT_NEAR(Left(), (1000.0f - width) * c.expectedLeftShare, 6.0f) << static_cast<int>(c.anchor);
    }
    Lay("Level", {{1000.0f, 200.0f}, 48.0f, TextAnchor::UpperCenter});
    // Saved now, since the next Lay empties glyphs.
    const float top = glyphs.front().max.y;
    Lay("Level", {{1000.0f, 200.0f}, 48.0f, TextAnchor::LowerCenter});
    EXPECT_GT(top, 150.0f);
    EXPECT_LT(glyphs.front().min.y, 50.0f);
}

TEST_F(TextLayoutTest, BoldIsWiderThanRegularAndSizeScalesTheText) {
    Lay("Tavimo", {{1000.0f, 200.0f}, 48.0f});
    const float regular = Right() - Left();
    Lay("<b>Tavimo</b>", {{1000.0f, 200.0f}, 48.0f});
    EXPECT_GT(Right() - Left(), regular);
    Lay("Tavimo", {{1000.0f, 200.0f}, 96.0f});
    EXPECT_NEAR(Right() - Left(), regular * 2.0f, 4.0f);
}

TEST_F(TextLayoutTest, CharactersOutsideTheAtlasDrawAsAQuestionMark) {
    // Addresses are compared: the fallback is the very entry of the question mark, in the weight
    // asked for. 0xe9, an e with an acute accent, has an entry of its own.
    EXPECT_EQ(&Atlas().Find(0x4e2d, false), &Atlas().Find('?', false));
    EXPECT_EQ(&Atlas().Find('\t', true), &Atlas().Find('?', true));
    EXPECT_NE(&Atlas().Find(0xe9, false), &Atlas().Find('?', false));
}

TEST(FontAtlasTest, AMissingFontIsNamedInTheError) {
    try {
        // Load must throw here, so reaching the next line is itself the failure. The message has
        // to hold the full path, folder and file name.
        FontAtlas::Load("/nonexistent/fonts");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos) << e.what();
    }
}

}  // namespace
