/*
 * Takes GoalLogicManager from drawing a goal to clearing it: the seeded draw, collections that
 * lower RemainingCt at once, delayed routines that lower DisplayCt later, the cleared flag and the
 * weighted pick of a type. The draw tests compare against ExpectedGoal, which replays the draws on
 * the same shared Random, so each side has to seed before it draws. Tests of collecting and
 * clearing set their goal by hand and then read its entries, the event logs and the recorded
 * sounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Framework/UtilsScenix.h"
#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/Goal/GoalLogicManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using engine::HapticTypes;
using engine::Random;

class GoalLogicManagerTest : public test::GameFixture {
protected:
    GoalLogicManagerTest() {
        logic.GetGameObject().SetName("GoalLogicManager");
        // The members are built before this body runs, so sounds is ready when the handler is
        // connected. Only the operation's name is kept; the bool is dropped.
        AudioManager::Instance().SoundRequested.Connect([this](const char* op, bool) { sounds.emplace_back(op); });
    }

    // A goal set by hand, so that a test states its own counts.
    void UseGoal(std::vector<GoalMeta::EntryPtr> entries) { logic.CurGoalMeta = std::make_shared<GoalMeta>(entries); }
    static GoalMeta::EntryPtr Entry(int type, int count) { return std::make_shared<GoalMetaEntry>(type, count); }

    // Takes a point on the game clock, not a span, so checkpoints don't depend on how long earlier
    // runs were. The point must lie ahead, or the span turns negative.
    void RunUntil(double gameTime) { RunFor(gameTime - engine::Time::timeAsDouble); }

    // Stores the index as the current level as well as passing it on, so the saved level and the
    // argument agree during the draw.
    std::shared_ptr<GoalMeta> GoalFor(int lvlIdx) {
        LocalDataManager::Instance().SetCurLevelIdx(lvlIdx);
        return logic.CalcGoal(lvlIdx);
    }

    GoalLogicManager& logic = scene->CreateGameObject().AddComponent<GoalLogicManager>();
    std::vector<std::string> sounds;
};

// The order of draws written out independently: seed, shuffle, number of types, counts.
std::vector<std::pair<int, int>> ExpectedGoal(int lvlIdx) {
    Random::InitState(lvlIdx);
    // Each further level adds a type until five are in play: index 0 gives type 0 alone, index 2
    // gives 0 to 2, and index 4 and up give 0 to 4.
    const int n = std::min(lvlIdx + 1, 5);
    std::vector<int> types;
    for (int t = 0; t < n; ++t) types.push_back(t);
    // A shuffle that stops one short of the end, so it makes n - 1 draws, and none for n = 1. One
    // draw more or less here would shift the values that k and the counts get.
    for (int i = 0; i + 1 < n; ++i) std::swap(types[static_cast<size_t>(i)], types[static_cast<size_t>(Random::Range(i, n))]);
    const int k = Random::Range(1, n + 1);
    // Row k - 1 holds the count range for a goal of k types, upper bound excluded. One type asks
    // for 8 to 10 balls, five types for 4 to 7 each, so goals with more types want fewer of each.
    const int ranges[][2] = {{8, 11}, {7, 10}, {6, 9}, {5, 9}, {4, 8}};
    std::vector<std::pair<int, int>> goal;
    for (int i = 0; i < k; ++i) goal.emplace_back(types[static_cast<size_t>(i)], Random::Range(ranges[k - 1][0], ranges[k - 1][1]));
    return goal;
}

// Meant for a goal fresh from the draw: it also checks that the shown and the remaining count
// start out equal, which no longer holds once balls are collected.
std::vector<std::pair<int, int>> AsPairs(const GoalMeta& meta) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& e : meta.Entries) {
        EXPECT_EQ(e->RemainingCt, e->DisplayCt);
        pairs.emplace_back(e->BlockType, e->RemainingCt);
    }
    return pairs;
}

TEST_F(GoalLogicManagerTest, LevelZeroAsksForEightToTenBallsOfTypeZeroEveryTime) {
    const auto first = GoalFor(0);
    ASSERT_EQ(first->Entries.size(), 1u);
    EXPECT_EQ(first->Entries[0]->BlockType, 0);
    EXPECT_GE(first->Entries[0]->RemainingCt, 8);
    EXPECT_LE(first->Entries[0]->RemainingCt, 10);
    // The extra draw moves the generator on, so the repeats match only if CalcGoal seeds from the
    // level index each time.
    for (int i = 0; i < 5; ++i) {
        Random::Range(0, 1000);  // whatever was drawn in between
        EXPECT_EQ(AsPairs(*GoalFor(0)), AsPairs(*first));
    }
}

TEST_F(GoalLogicManagerTest, GoalsFollowTheSeededOrderOfDraws) {
    // Indices 1 to 3 stay below the cap of five types; from 4 on only the seed differs.
    for (int lvlIdx : {1, 2, 3, 4, 5, 9, 37, 1000}) {
        const auto goal = AsPairs(*GoalFor(lvlIdx));
        EXPECT_EQ(goal, ExpectedGoal(lvlIdx)) << "level index " << lvlIdx;
        const int n = std::min(lvlIdx + 1, 5);
        for (const auto& [type, count] : goal) {
            EXPECT_LT(type, n);
            EXPECT_GE(count, 4);
        }
    }
}

TEST_F(GoalLogicManagerTest, TheGeneratorIsReseededFromTheClockAfterADraw) {
    RunFor(1.0);
    GoalFor(7);
    // The state has to be read before the next line overwrites it. No game time passes in between,
    // so the tick seed is expected to be the one the draw used.
    const Random::State after = Random::GetState();
    Random::InitState(engine::Clock::TickSeed());
    EXPECT_EQ(after, Random::GetState());
}

TEST_F(GoalLogicManagerTest, TutorialIndicesGiveAnEmptyGoal) {
    for (int lvlIdx : {-1, -2, -3}) EXPECT_TRUE(GoalFor(lvlIdx)->Entries.empty()) << lvlIdx;
}

TEST_F(GoalLogicManagerTest, EntriesGivenBeforehandCountAgainstTheTypesDrawn) {
    LocalDataManager::Instance().SetCurLevelIdx(0);
    // At index 0 there is one type to choose from, so k is 1, and the given entry uses it up. Type
    // 4 is outside that level's own range, which shows that given entries are kept as they are.
    const auto goal = logic.CalcProceduralGoal(0, {Entry(4, 2)});
    ASSERT_EQ(goal->Entries.size(), 1u) << "k = 1 - 1 adds nothing";
    EXPECT_EQ(goal->Entries[0]->BlockType, 4);
}

TEST_F(GoalLogicManagerTest, StartNewGameDrawsTheGoalOfTheCurrentLevelAndTellsListenersInOrder) {
    LocalDataManager::Instance().SetCurLevelIdx(6);
    std::vector<std::string> heard;
    logic.OnGoalMetaInit.Connect([&](GoalMeta& meta) {
        heard.push_back("first");
        // The same address means the new goal is already stored when listeners hear of it, so they
        // may read it from the manager too.
        EXPECT_EQ(&meta, logic.CurGoalMeta.get());
    });
    const int second = logic.OnGoalMetaInit.Connect([&](GoalMeta&) { heard.push_back("second"); });
    logic.IsGoalCleared = true;
    logic.StartNewGame();
    EXPECT_FALSE(logic.IsGoalCleared);
    EXPECT_EQ(AsPairs(*logic.CurGoalMeta), ExpectedGoal(6));
    logic.OnGoalMetaInit.Disconnect(second);
    logic.StartNewGame();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(GoalLogicManagerTest, ACollectionBeyondTheRemainderEmptiesTheEntryAndLaterOnesAreRefused) {
    EXPECT_FALSE(logic.OnCollectBlockType(0, 1, {})) << "no goal drawn yet";
    UseGoal({Entry(2, 3), Entry(0, 4)});
    EXPECT_TRUE(logic.HasGoalType(2));
    // Taking 5 from 3 stops at 0 instead of going to -2, and still counts as accepted.
    EXPECT_TRUE(logic.OnCollectBlockType(2, 5, {}));
    EXPECT_EQ(logic.CurGoalMeta->Entries[0]->RemainingCt, 0);
    EXPECT_EQ(logic.CurGoalMeta->Entries[0]->DisplayCt, 3) << "the panel's count drops later";
    EXPECT_FALSE(logic.HasGoalType(2));
    EXPECT_FALSE(logic.OnCollectBlockType(2, 1, {}));
    EXPECT_FALSE(logic.OnCollectBlockType(1, 1, {})) << "not in the goal";
    EXPECT_EQ(logic.CurGoalMeta->Entries[1]->RemainingCt, 4);
}

TEST_F(GoalLogicManagerTest, TheShownCountReachesZeroOnceWithOneSoundAndHaptic) {
    UseGoal({Entry(1, 10)});
    GoalMetaEntry& entry = *logic.CurGoalMeta->Entries[0];
    // A shown 2 beside a remaining 10 lets the shown count run out while the goal is still open:
    // the two collections leave 10 - 3 - 1 = 6.
    entry.DisplayCt = 2;
    std::vector<std::string> events;
    logic.OnGoalTriggerEfx.Connect([&](GoalMeta&, int type) { events.push_back("efx " + std::to_string(type)); });
    logic.OnGoalMetaChanged.Connect(
        [&](GoalMeta&, int type) { events.push_back("changed " + std::to_string(type) + " to " + std::to_string(entry.DisplayCt)); });

    ASSERT_TRUE(logic.OnCollectBlockType(1, 3, {}));
    RunFor(0.1);
    ASSERT_TRUE(logic.OnCollectBlockType(1, 1, {}));  // a second routine, about 0.12 s later
    RunUntil(0.45);
    EXPECT_TRUE(events.empty());
    RunUntil(0.55);
    EXPECT_EQ(events, std::vector<std::string>{"efx 1"}) << "halfway, at 0.5 s";
    RunUntil(0.78);
    EXPECT_EQ(entry.DisplayCt, 2);
    // By 0.85 s the first routine has done both its steps, at 0.5 s and 0.8 s, but the second,
    // about 0.12 s behind, only its halfway effect. Its last step follows near 0.92 s, before the
    // check at 1.0 s.
    RunUntil(0.85);
    EXPECT_EQ(events, (std::vector<std::string>{"efx 1", "efx 1", "changed 1 to 0"})) << "at 0.8 s";
    RunUntil(1.0);
    EXPECT_EQ(events.size(), 4u) << "the second routine ran too, from a shown 0";
    EXPECT_EQ(entry.DisplayCt, 0);
    // The second routine finds the count already at 0, so it must not repeat the sound or the
    // haptic.
    EXPECT_EQ(sounds, std::vector<std::string>{"PlayTargetCleared"});
    EXPECT_EQ(haptics->Played(), std::vector<HapticTypes>{HapticTypes::Selection});
}

TEST_F(GoalLogicManagerTest, TheClearedFlagStaysOnceSet) {
    EXPECT_FALSE(logic.CheckIfGoalCleared()) << "no goal drawn yet";
    UseGoal({Entry(0, 2), Entry(1, 1)});
    EXPECT_FALSE(logic.CheckIfGoalCleared());
    logic.OnCollectBlockType(0, 2, {});
    EXPECT_FALSE(logic.CheckIfGoalCleared());
    logic.OnCollectBlockType(1, 1, {});
    EXPECT_TRUE(logic.CheckIfGoalCleared());
    logic.CurGoalMeta->Entries[0]->RemainingCt = 5;
    EXPECT_TRUE(logic.CheckIfGoalCleared()) << "latched for the rest of the goal";
}

TEST_F(GoalLogicManagerTest, RandomGoalTypesAreWeightedByTheirRemainingCounts) {
    // A fixed seed keeps the sampled ratio the same from run to run. Weights 3 and 1 should split
    // 4000 draws into about 3000 and 1000; type 7, with weight 50, would swamp both if it were
    // counted.
    Random::InitState(11);
    UseGoal({Entry(1, 3), Entry(2, 1), Entry(7, 50)});
    int ones = 0;
    int twos = 0;
    for (int i = 0; i < 4000; ++i) {
        const int type = logic.CalcRandGoalBlockType();
        ones += type == 1;
        twos += type == 2;
    }
    EXPECT_EQ(ones + twos, 4000) << "types from PlantTypeMaxCt on are never drawn";
    EXPECT_NEAR(static_cast<double>(ones) / twos, 3.0, 0.3);

    for (const auto& e : logic.CurGoalMeta->Entries) e->RemainingCt = 0;
    // Now the only entry with balls left has a type that can't be drawn, so there is no candidate
    // and the answer is -1.
    logic.CurGoalMeta->Entries[2]->RemainingCt = 50;
    EXPECT_EQ(logic.CalcRandGoalBlockType(), -1);
}

}  // namespace
}  // namespace tavimo
