/*
 * Plays levels through the game fixture and checks the board that the simulation leaves behind.
 * One test hashes the balls after two seconds of play and demands the same hash from a second
 * start, so attempt 0 supplies the reference for attempt 1. The other lets the first tutorial
 * settle and checks where its balls came to rest.
 */
#include <gtest/gtest.h>

#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "app/run/BoardHash.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

class BoardDeterminismTest : public test::GameFixture {
protected:
    std::string HashOfBoard() const { return BoardHash::OfBalls(BallsManager::Instance().GetBalls()); }
};

// Every shipped level, started twice from a fresh launch and left to roll for two seconds,
// ends on the same board.
TEST_F(BoardDeterminismTest, ALevelLoadedTwiceWithTheSameSeedPlaysTheSame) {
    const int levels = static_cast<int>(Content().Levels().LevelRoots().size());
    // The tutorials sit at indices -3 to -1, ahead of regular level 0.
    for (int idx = -3; idx < levels; ++idx) {
        std::string first;
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto game = attempt == 0 && idx == -3 ? Launch() : Relaunch();
            game.localData->SetCurLevelIdx(idx);
            RunFor(0.2);
            // The level index was set while the game was still loading, so the retry restarts the
            // chosen level and the two seconds count from there.
            game.gameState->OnRetryButtonPressed();
            RunFor(2.0);
            const std::string hash = HashOfBoard();
            // Two empty boards would hash alike and pass without proving anything.
            EXPECT_GT(BallsManager::Instance().GetBallsCt(), 0) << idx;
            if (attempt == 0)
                first = hash;
            else
                EXPECT_EQ(hash, first) << "level index " << idx;
        }
    }
}

TEST_F(BoardDeterminismTest, BallsComeToRestOnTheBakedTracks) {
    auto game = LaunchIntoPlay();
    RunFor(6.0);
    EXPECT_TRUE(Level::AreAllBallsStopped()) << "the first tutorial's balls settle on its tracks";
    for (const auto& ball : BallsManager::Instance().GetBalls()) {
        const glm::vec3 p = ball->GetTransform().GetPosition();
        EXPECT_GT(p.y, LevelSetup::Instance().CurLvl->StopYPos) << "held by the tracks, above the stop line";
    }
}

}  // namespace
}  // namespace tavimo
