/*
 * Checks how the level index is loaded, clamped, advanced and stored under one preference key, and
 * how the moves counter reaches its label. The tests build a bare manager through Create instead
 * of launching the game, then compare its fields with what PlayerPrefs holds. Replacing the scene
 * while keeping the preferences plays the part of a relaunch.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Scripts/Game/Common/LocalDataManager.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using engine::PlayerPrefs;

class LocalDataManagerTest : public test::GameFixture {
protected:
    // A manager as the scene creates it, with its moves label.
    LocalDataManager& Create() {
        // The root stays inactive until MovesText is assigned, so start-up work that waits for
        // activation finds the label in place.
        auto& root = scene->CreateGameObject("data");
        root.SetActive(false);
        auto& data = root.AddComponent<LocalDataManager>();
        label = &root.CreateChild("moves").AddComponent<engine::Text>();
        data.MovesText = label;
        root.SetActive(true);
        return data;
    }
    // Belongs to the scene, so it must not be used after the scene is replaced until Create sets
    // it again.
    engine::Text* label = nullptr;
};

TEST_F(LocalDataManagerTest, StartsFromTheStoredIndex) {
    struct Case {
        std::optional<int> stored;
        int level;
        int tutorial;
        bool isTutorial;
    };
    const int top = LocalDataManager::MaxLevelIdx;
    // Nothing stored means the first tutorial, -3. The tutorial index is the level plus 3, so -2
    // gives 1, while a regular level leaves it at -1. A stored value above the top is cut down to
    // it.
    for (const Case& c : {Case{std::nullopt, -3, 0, true}, Case{5, 5, -1, false}, Case{-2, -2, 1, true},
                          Case{std::numeric_limits<int>::max(), top, -1, false}}) {
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("pp_levels_cleared", *c.stored);
        scene = std::make_unique<engine::Scene>();
        LocalDataManager& data = Create();
        EXPECT_EQ(data.CurLevelIdx, c.level);
        EXPECT_EQ(data.CurTutorialLevelIdx, c.tutorial);
        EXPECT_EQ(data.IsTutorialLvl(), c.isTutorial);
    }
}

TEST_F(LocalDataManagerTest, MovingOnStoresOnlyRegularLevels) {
    LocalDataManager& data = Create();
    data.GotoNextLevel();
    data.GotoNextLevel();
    EXPECT_EQ(data.CurLevelIdx, -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("pp_levels_cleared")) << "a relaunch now would start the first tutorial";

    data.GotoNextLevel();
    EXPECT_EQ(data.CurLevelIdx, 0);
    // The tutorial index stays on the last tutorial here instead of going back to -1, so it can't
    // tell whether a tutorial is being played.
    EXPECT_EQ(data.CurTutorialLevelIdx, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 0);

    data.OnLevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 1);
    EXPECT_EQ(data.CurLevelIdx, 0) << "completing does not move on";
}

// The level number is index + 1 and a win stores index + 1: both must fit in 32 bits.
TEST_F(LocalDataManagerTest, TheLastLevelIsPlayedAgainInsteadOfOverflowing) {
    LocalDataManager& data = Create();
    data.SetCurLevelIdx(std::numeric_limits<int>::max());
    EXPECT_EQ(data.CurLevelIdx, 2147483646);
    data.OnLevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 2147483646);
    data.GotoNextLevel();
    EXPECT_EQ(data.CurLevelIdx, 2147483646);
    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 2147483646);
    // One below the top, index + 1 is still in range: 2147483645 is stored as 2147483646.
    data.SetCurLevelIdx(2147483645);
    data.OnLevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), 2147483646);
}

TEST_F(LocalDataManagerTest, SavingANegativeIndexResumesThatTutorial) {
    LocalDataManager& data = Create();
    data.SetCurLevelIdx(-2);
    // Unlike GotoNextLevel, an explicit save also writes tutorial indices.
    data.SaveCurLevelIdx();
    EXPECT_EQ(PlayerPrefs::GetInt("pp_levels_cleared"), -2);
    scene = std::make_unique<engine::Scene>();
    EXPECT_EQ(Create().CurLevelIdx, -2);
}

TEST_F(LocalDataManagerTest, MovesCounterShowsAndNeverGoesNegative) {
    LocalDataManager& data = Create();
    data.SetUp(3);
    EXPECT_EQ(label->GetText(), "30");
    // 30 - 40 would be -10; the counter stops at 0.
    data.ConsumeMoves(40);
    EXPECT_EQ(data.GetCurRemainingMoves(), 0);
    EXPECT_EQ(label->GetText(), "0");
    data.SetUp(0);
    EXPECT_EQ(label->GetText(), "24");
}

}  // namespace
}  // namespace tavimo
