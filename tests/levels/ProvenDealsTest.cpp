#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelFiles/LevelDealsFile.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelDeal.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "app/run/GameSession.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// The shipped levels by name, each with its file read again beside the game's own load.
std::map<std::string, LevelData> ShippedLevels() {
    std::map<std::string, LevelData> levels;
    for (const fs::path& file : LevelLibrary::ListFiles(fs::path(TAVIMO_CONTENT_DIR) / "levels")) {
        LevelData level = LevelFile::Load(file);
        level.deals = LevelDealsFile::Load(file, &level);
        levels.emplace(level.name, std::move(level));
        levels.at(file.stem().string()).fileName = file.string();
    }
    return levels;
}

// Whether a stored script wins exactly the deal of `seed`: a first-pass seed has the level's
// solution, any other one an entry of its deals file.
bool HasStoredWin(const LevelData& level, std::int32_t seed) {
    const auto& seeds = level.settings.seeds;
    if (std::find(seeds.begin(), seeds.end(), seed) != seeds.end()) return fs::exists(LevelLibrary::SolutionOf(level.fileName));
    return std::any_of(level.deals.begin(), level.deals.end(), [&](const ProvenDeal& d) { return d.seed == seed; });
}

// A player who goes on past the last level meets every level again and again, each pass
// seeded with the level index; a retry deals the same board, so a board no script wins
// would hold them there for good. Over four passes (and the tutorials of a fresh run),
// every board the game deals is one a stored script wins, seed for seed.
TEST(ProvenDealsTest, EveryBoardThePlayOrderDealsHasAStoredWin) {
    test::TempDir dir;
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.Sub("data");
    GameSession session(options);
    session.Start();
    for (int i = 0; i < 12; ++i) session.Step(1.0f / 60.0f);
    const MainScene::Managers& game = session.GetManagers();
    const std::map<std::string, LevelData> levels = ShippedLevels();
    const int regular = static_cast<int>(game.levelSetup->LevelPrefabs.size());
    ASSERT_GE(regular, 40);
    int ownBoards = 0;
    for (int idx = -LocalDataManager::TutorialCt; idx < 4 * regular; ++idx) {
        game.localData->SetCurLevelIdx(idx);
        game.inGame->StartNewGame(0);
        const Level& dealt = *game.levelSetup->GetCurLvl();
        const std::string name = game.levelSetup->GetCurTemplateName();
        const LevelData& level = levels.at(name);
        LevelDeal::Queues onBoard;
        for (const BallsSpawner* spawner : dealt.GetGameObject().GetComponentsInChildren<BallsSpawner>(false))
            onBoard.push_back(spawner->RemainingBallTypes);
        // The seed of the rule: a fresh run's tutorials and the later passes take the index.
        const std::int32_t ruleSeed = game.levelSetup->IsFirstTimeLvl ? dealt.CurRandSeed : idx;
        EXPECT_TRUE(HasStoredWin(level, dealt.DealSeed)) << "index " << idx << ", " << name << ": seed " << dealt.DealSeed;
        EXPECT_EQ(onBoard, LevelDeal::Of(level).DealWithSeed(dealt.DealSeed))
            << "index " << idx << ", " << name << ": the board is not the deal of seed " << dealt.DealSeed;
        ownBoards += onBoard == LevelDeal::Of(level).DealWithSeed(ruleSeed) ? 1 : 0;
    }
    std::printf("%d of %d indices deal the board their own seed gives\n", ownBoards, 4 * regular + LocalDataManager::TutorialCt);
}

// A first pass deals what it always dealt, and so does a tutorial of a fresh run: the
// proven boards add nothing there, so every first-pass run plays as before.
TEST(ProvenDealsTest, FirstPassAndTutorialsKeepTheSeedOfTheRule) {
    test::TempDir dir;
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.Sub("data");
    GameSession session(options);
    session.Start();
    for (int i = 0; i < 12; ++i) session.Step(1.0f / 60.0f);
    const MainScene::Managers& game = session.GetManagers();
    const std::map<std::string, LevelData> levels = ShippedLevels();
    const int regular = static_cast<int>(game.levelSetup->LevelPrefabs.size());
    for (int idx = -LocalDataManager::TutorialCt; idx < regular; ++idx) {
        game.localData->SetCurLevelIdx(idx);
        game.inGame->StartNewGame(0);
        const Level& dealt = *game.levelSetup->GetCurLvl();
        const LevelData& level = levels.at(game.levelSetup->GetCurTemplateName());
        LevelDeal::Queues onBoard;
        for (const BallsSpawner* spawner : dealt.GetGameObject().GetComponentsInChildren<BallsSpawner>(false))
            onBoard.push_back(spawner->RemainingBallTypes);
        const std::int32_t ruleSeed = idx < 0 ? idx : dealt.CurRandSeed;
        EXPECT_EQ(onBoard, LevelDeal::Of(level).DealWithSeed(ruleSeed)) << "index " << idx << ", " << level.name;
    }
}

}  // namespace
}  // namespace tavimo
