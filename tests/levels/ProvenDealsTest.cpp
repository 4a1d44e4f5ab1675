#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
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

// The whole game, started once, and every shipped level read again from its file.
class ProvenDealsTest : public ::testing::Test {
protected:
    struct Dealt {
        const Level* level = nullptr;
        const LevelData* data = nullptr;
        LevelDeal::Queues onBoard;  // each dropper's queue as the board got it
    };

    void SetUp() override {
        options.headless = true;
        options.dataDir = dir.Sub("data");
        session = std::make_unique<GameSession>(options);
        session->Start();
        for (int i = 0; i < 12; ++i) session->Step(1.0f / 60.0f);
        regular = static_cast<int>(Game().levelSetup->LevelPrefabs.size());
    }
    const MainScene::Managers& Game() const { return session->GetManagers(); }

    // Starts level index `idx` afresh, as the game does on reaching it.
    Dealt Deal(int idx) const {
        Game().localData->SetCurLevelIdx(idx);
        Game().inGame->StartNewGame(0);
        Dealt dealt;
        dealt.level = Game().levelSetup->GetCurLvl();
        dealt.data = &levels.at(Game().levelSetup->GetCurTemplateName());
        for (const BallsSpawner* spawner : dealt.level->GetGameObject().GetComponentsInChildren<BallsSpawner>(false))
            dealt.onBoard.push_back(spawner->RemainingBallTypes);
        return dealt;
    }

    test::TempDir dir;
    RunOptions options;
    std::unique_ptr<GameSession> session;
    const std::map<std::string, LevelData> levels = ShippedLevels();
    int regular = 0;
};

// A player who goes on past the last level meets every level again and again, each pass
// seeded with the level index; a retry deals the same board, so a board no script wins
// would hold them there for good. Over four passes (and the tutorials of a fresh run),
// every board the game deals is one a stored script wins, seed for seed.
TEST_F(ProvenDealsTest, EveryBoardThePlayOrderDealsHasAStoredWin) {
    ASSERT_GE(regular, 40);
    int ownBoards = 0;
    for (int idx = -LocalDataManager::TutorialCt; idx < 4 * regular; ++idx) {
        const Dealt dealt = Deal(idx);
        const std::string& name = dealt.data->name;
        const std::int32_t seed = dealt.level->DealSeed;
        // The seed of the rule: a fresh run's tutorials and the later passes take the index.
        const std::int32_t ruleSeed = Game().levelSetup->IsFirstTimeLvl ? dealt.level->CurRandSeed : idx;
        EXPECT_TRUE(HasStoredWin(*dealt.data, seed)) << "index " << idx << ", " << name << ": seed " << seed;
        EXPECT_EQ(dealt.onBoard, LevelDeal::Of(*dealt.data).DealWithSeed(seed))
            << "index " << idx << ", " << name << ": the board is not the deal of seed " << seed;
        ownBoards += dealt.onBoard == LevelDeal::Of(*dealt.data).DealWithSeed(ruleSeed) ? 1 : 0;
    }
    std::printf("%d of %d indices deal the board their own seed gives\n", ownBoards, 4 * regular + LocalDataManager::TutorialCt);
}

// A first pass deals what it always dealt, and so does a tutorial of a fresh run: the
// proven boards add nothing there, so every first-pass run plays as before.
TEST_F(ProvenDealsTest, FirstPassAndTutorialsKeepTheSeedOfTheRule) {
    for (int idx = -LocalDataManager::TutorialCt; idx < regular; ++idx) {
        const Dealt dealt = Deal(idx);
        const std::int32_t ruleSeed = idx < 0 ? idx : dealt.level->CurRandSeed;
        EXPECT_EQ(dealt.onBoard, LevelDeal::Of(*dealt.data).DealWithSeed(ruleSeed)) << "index " << idx << ", " << dealt.data->name;
    }
}

}  // namespace
}  // namespace tavimo
