#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/look/BallPalette.h"
#include "app/look/ColourContrast.h"
#include "app/look/ColourVision.h"
#include "app/look/GameStyle.h"

namespace tavimo {
namespace {

// Two types must never look alike: at least 15 units of CIE76 colour difference between any
// two of them, for normal vision and each simulated deficiency (about 2.3 is the smallest a
// person notices side by side; balls in motion need far more).
TEST(BallPaletteTest, EveryPairStaysApartUnderEachColourVision) {
    const auto looks = BallPalette::Looks();
    ASSERT_GE(looks.size(), 8u);
    for (const ColourVision::Kind vision : ColourVision::kKinds)
        for (std::size_t i = 0; i < looks.size(); ++i)
            for (std::size_t j = i + 1; j < looks.size(); ++j)
                EXPECT_GE(ColourVision::Difference(looks[i].color, looks[j].color, vision), 15.0)
                    << looks[i].name << " and " << looks[j].name << " under " << ColourVision::Name(vision);
}

// The simulation itself: full-severity protanopia and deuteranopia fold red and green onto
// one axis, tritanopia blue and green; white stays white for all of them.
TEST(BallPaletteTest, TheSimulationFoldsTheColoursEachDeficiencyConfuses) {
    const engine::Color red{0.85f, 0.25f, 0.20f, 1.0f};
    const engine::Color green{0.45f, 0.50f, 0.10f, 1.0f};
    EXPECT_GT(ColourVision::Difference(red, green, ColourVision::Kind::Normal), 40.0);
    EXPECT_LT(ColourVision::Difference(red, green, ColourVision::Kind::Deuteranopia), 25.0);
    for (const ColourVision::Kind vision : ColourVision::kKinds)
        EXPECT_NEAR(ColourVision::SeenLab(engine::Color::White(), vision)[0], 100.0, 0.5) << ColourVision::Name(vision);
}

// The pairs that clear the floor above yet stay hard to tell apart (under 20), as
// content/README.md lists them; a palette change that moves them must move the list too.
TEST(BallPaletteTest, TheHardPairsAreTheDocumentedOnes) {
    std::set<std::string> found;
    for (const BallPalette::HardPair& pair : BallPalette::HardPairs())
        found.insert(std::string(BallPalette::Looks()[pair.first].name) + "/" + BallPalette::Looks()[pair.second].name + " " +
                     ColourVision::Name(pair.vision));
    const std::set<std::string> documented{
        "sky/green tritanopia",        "pink/orange tritanopia",         "yellow/white tritanopia", "sky/blue tritanopia",
        "yellow/orange deuteranopia",  "vermillion/orange deuteranopia", "green/pink deuteranopia",
    };
    EXPECT_EQ(found, documented);
    EXPECT_TRUE(BallPalette::IsHardPair(1, 3));
    EXPECT_TRUE(BallPalette::IsHardPair(3 + 8, 1 - 8)) << "types wrap round the palette as their colours do";
    EXPECT_FALSE(BallPalette::IsHardPair(0, 1));
}

// Every ball colour stands at 3:1 or more (the guidelines' figure for shapes) against both
// ends of every level backdrop and against the tray's wells; on the light track faces, which
// no colour can clear together with the dark, the balls' dark rim does.
TEST(BallPaletteTest, EveryColourStandsOutOnEveryBackdropAndInTheTray) {
    for (const BallLook& look : BallPalette::Looks()) {
        for (const GameStyle::Backdrop& backdrop : GameStyle::kBackdrops)
            for (const engine::Color& end : {backdrop.bottom, backdrop.top})
                EXPECT_GE(ColourContrast::Ratio(look.color, end), 3.0) << look.name << " on " << backdrop.name;
        EXPECT_GE(ColourContrast::Ratio(look.color, GameStyle::kTrayWell), 3.0) << look.name << " in a well";
        EXPECT_GE(ColourContrast::Ratio(look.color, GameStyle::kBallRim), 3.0) << look.name << " inside its rim";
    }
    EXPECT_GE(ColourContrast::Ratio(GameStyle::kBallRim, GameStyle::kTrackFace), 3.0) << "the rim on a track's face";
}

TEST(BallPaletteTest, ContrastRatiosAreTheGuidelinesOnes) {
    EXPECT_NEAR(ColourContrast::Ratio(engine::Color::White(), {0.0f, 0.0f, 0.0f, 1.0f}), 21.0, 1e-9);
    EXPECT_NEAR(ColourContrast::Ratio(Hex(0x777777), engine::Color::White()), 4.48, 0.01);
    EXPECT_DOUBLE_EQ(ColourContrast::Ratio(Hex(0x3B4C80), Hex(0x3B4C80)), 1.0);
}

TEST(BallPaletteTest, EveryTypeHasASymbolOfItsOwn) {
    std::set<std::string> symbols;
    for (const BallLook& look : BallPalette::Looks()) symbols.insert(look.symbol);
    EXPECT_EQ(symbols.size(), BallPalette::Looks().size());
}

}  // namespace
}  // namespace tavimo
