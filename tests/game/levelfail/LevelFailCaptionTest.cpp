#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Game/LevelFail/LevelFailManager.h"

namespace tavimo {
namespace {

// The failed panel counts the group that came at once against the slots that were free,
// in words for one and for many, and says the tray is full when no group overflowed.
TEST(LevelFailCaptionTest, CountsTheGroupAgainstTheFreeSlots) {
    const struct {
        int group, free;
        const char* caption;
    } cases[] = {
        {9, 4, "9 balls at once, 4 slots free"}, {2, 1, "2 balls at once, 1 slot free"},
        {1, 0, "1 ball at once, no slot free"},  {0, 3, "The tray is full"},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelFailManager::CountCaption(c.group, c.free), c.caption) << c.group << ", " << c.free;
}

// The symbols are offered for a board holding both types of a hard pair, counted round the
// palette as the balls' colours are.
TEST(LevelFailCaptionTest, OffersSymbolsOnlyForABoardHoldingAHardPair) {
    LevelFailManager panel;
    panel.HardTypePairs = {{0, 5}, {1, 3}};
    panel.PaletteSize = 8;
    const struct {
        std::vector<int> types;
        bool offered;
    } cases[] = {{{0, 5}, true}, {{2, 0, 2, 5}, true}, {{8, 13}, true}, {{0, 1, 2}, false}, {{3}, false}, {{}, false}};
    for (const auto& c : cases) EXPECT_EQ(panel.HoldsHardPair(c.types), c.offered) << ::testing::PrintToString(c.types);
}

}  // namespace
}  // namespace tavimo
