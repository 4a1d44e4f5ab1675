/*
 * Checks how LevelSetup turns a level index and a retry count into a playable level: which
 * template it copies, which seed deals the ball types, how many player slots there are, and what
 * happens when no usable template exists. Tests register templates through the fixture, call Play
 * and inspect the copy under the manager. The seed is not read directly but recognised by the
 * queue it deals. Destroyed copies go away with the frame, so tests that count children call Tick
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/platform/Random.h"
#include "tests/game/level/LevelFixture.h"

namespace tavimo {
namespace {

using Types = std::vector<std::int32_t>;

// Notes the order in which the level pushes its pins back in.
class PushRecordingPin : public Pin {
public:
    // Play copies the template, and the copied pins carry this same pointer, so their pushes reach
    // the test's own vector. A pin with no log set records nothing.
    std::vector<std::string>* log = nullptr;
    void TriggerPush() override {
        if (log) log->push_back(GetGameObject().GetName());
    }
};

class LevelSetupTest : public test::LevelFixture {
protected:
    // Levels whose single dropper draws all its 30 types, so that the queue shows the seed.
    void AddLevels(int count, const std::string& prefix, bool tutorial, std::int32_t seed) {
        for (int i = 0; i < count; ++i) {
            // Pads single digits only when there are more than ten levels: with 40 the sixth is
            // Level_05, with 3 the second is Tutorial_1.
            engine::GameObject& root = NewTemplate(prefix + (i < 10 && count > 10 ? "0" : "") + std::to_string(i));
            root.GetComponent<Level>()->RandomSeeds = {seed};
            // Ten releases of three balls need 30 types. The template has no placed balls to use
            // up part of them, so the whole queue depends on the seed.
            AddDropper(root, 10, 3);
            tutorial ? AddTutorial(root) : AddRegular(root);
        }
    }
    // The queue a fresh deal of the current level gives with this seed.
    Types QueueForSeed(std::int32_t seed) {
        engine::Random::InitState(seed);
        // Deals again on the level in play and overwrites its queue. A caller that wants the
        // original deal must copy it first.
        setup->DealBallTypes();
        return Queue(0);
    }
};

// Index 45 wraps over 40 templates to 5 on a later pass, so the index itself is the seed; index 5
// is a first pass and uses the template's 9. Negative indices count back from the end of the
// tutorials: -2 with three of them gives 3 - 2 = 1. The case order matters, because -2 follows a
// first pass and uses 9, while -3 follows index 40 and is its own seed.
TEST_F(LevelSetupTest, IndexWrapsOverTheTemplatesAndChoosesTheSeed) {
    AddLevels(40, "Level_", false, 9);
    AddLevels(3, "Tutorial_", true, 9);
    struct Case {
        std::int32_t index;
        const char* templateName;
        bool firstTime;
        std::int32_t seed;
    };
    // A tutorial keeps the first-pass flag of the level before it.
    for (const Case& c : {Case{45, "Level_05", false, 45}, Case{5, "Level_05", true, 9}, Case{-2, "Tutorial_1", true, 9},
                          Case{40, "Level_00", false, 40}, Case{-3, "Tutorial_0", false, -3}}) {
        SCOPED_TRACE(c.index);
        Play(c.index);
        EXPECT_EQ(setup->GetCurTemplateName(), c.templateName);
        EXPECT_EQ(setup->IsFirstTimeLvl, c.firstTime);
        const Types dealt = Queue(0);
        EXPECT_EQ(dealt, QueueForSeed(c.seed));
        EXPECT_NE(dealt, QueueForSeed(c.seed + 1)) << "the queue tells the seed apart";
    }
}

TEST_F(LevelSetupTest, TheCopyReplacesTheLastLevelUnderTheManager) {
    engine::GameObject& root = NewTemplate("Level_00");
    root.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    AddRegular(root);
    // The copy keeps the template's local position under the manager, so its world position is (0,
    // 10, 0) + (1, 2, 0) = (1, 12, 0).
    setup->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    Play(0);
    Level* first = setup->CurLvl.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().GetParent(), &setup->GetGameObject());
    EXPECT_EQ(first->GetTransform().GetPosition(), glm::vec3(1.0f, 12.0f, 0.0f));

    Play(0, 1);
    // Taken before the frame ends, while the old copy still exists, so that the reference can
    // later show the copy is gone.
    const engine::Ref<Level> firstRef(first);
    EXPECT_NE(setup->CurLvl.Get(), first);
    EXPECT_EQ(setup->ExtraSpotCt, 1);
    Tick();
    EXPECT_FALSE(firstRef) << "the old copy is destroyed with the frame";
    EXPECT_EQ(setup->GetGameObject().GetChildCount(), 1);
}

TEST_F(LevelSetupTest, SlotCountFollowsTheSwitchThenTheRetries) {
    test::SpotCtSwitch restore;
    engine::GameObject& root = NewTemplate("Level_00");
    Level& level = *root.GetComponent<Level>();
    level.NumOfPlayerSpots = 5;
    level.OverrideFirstTimeSpots = true;
    level.FirstTimeNumOfPlayerSpots = 4;
    AddRegular(root);
    for (std::int32_t retry = 0; retry < 3; ++retry) {
        // With one template, index 1 wraps to Level_00 on its second pass. The count stays 7
        // whatever the retry.
        Play(1, retry);
        EXPECT_EQ(setup->GetNumOfPlayerSpots(), 7) << "fixed while UseFixedSpotCt";
    }
    Constants::UseFixedSpotCt = false;
    for (std::int32_t retry = 0; retry < 3; ++retry) {
        Play(1, retry);  // a later pass: the override does not apply
        // Each retry adds one slot to the level's own 5, giving 5, 6 and 7.
        EXPECT_EQ(setup->GetNumOfPlayerSpots(), 5 + retry);
    }
    Play(0, 2);
    EXPECT_EQ(setup->GetNumOfPlayerSpots(), 4) << "first pass override, no retry bonus";
}

TEST_F(LevelSetupTest, PendingSpawnsLastWhileADropperHasReleases) {
    engine::GameObject& root = NewTemplate("Level_00");
    AddDropper(root, 1, 3);
    AddRegular(root);
    Play(0);
    EXPECT_TRUE(setup->HasPendingSpawns());
    // Stands in for a dropper that has released everything, without running the game.
    Dropper(0).RemainingSpawnCt = 0;
    EXPECT_FALSE(setup->HasPendingSpawns());
}

TEST_F(LevelSetupTest, WinningPushesEveryPinInHierarchyOrder) {
    engine::GameObject& root = NewTemplate("Level_00");
    std::vector<std::string> pushed;
    engine::GameObject& track = root.CreateChild("Track");
    // Made in the order A, B, C; the tree puts B (under the first child) first.
    for (engine::GameObject* go : {&root.CreateChild("PinA"), &track.CreateChild("PinB"), &root.CreateChild("PinC")})
        go->AddComponent<PushRecordingPin>().log = &pushed;
    AddRegular(root);
    Play(0);
    setup->OnLevelComplete();
    EXPECT_EQ(pushed, (std::vector<std::string>{"PinB", "PinA", "PinC"}));
}

TEST_F(LevelSetupTest, MissingTemplatesLeaveTheBoardEmpty) {
    struct Case {
        const char* what;
        std::int32_t index;
    };
    AddTutorial(NewTemplate("Tutorial_0"));
    // An empty regular list leaves nothing to wrap index 3 over. With a single tutorial, -4 would
    // point to 1 - 4 = -3, before the start of the list.
    for (const Case& c : {Case{"no regular templates", 3}, Case{"a tutorial index below the list", -4}}) {
        SCOPED_TRACE(c.what);
        Play(c.index);
        EXPECT_EQ(setup->GetCurLvl(), nullptr);
        EXPECT_TRUE(setup->GetCurTemplateName().empty());
        EXPECT_FALSE(setup->HasPendingSpawns());
        EXPECT_EQ(setup->GetNumOfPlayerSpots(), Constants::FixedSpotCt);
        // Nothing is compared here: the call only has to return when there is no level whose pins
        // it could push.
        setup->OnLevelComplete();
    }
}

TEST_F(LevelSetupTest, ATemplateWithoutALevelIsRefused) {
    engine::Template bare("NotALevel");
    AddRegular(bare.Root());
    Play(0);
    EXPECT_EQ(setup->GetCurLvl(), nullptr);
    // Destruction takes effect with the frame, so the children are counted only after a Tick.
    Tick();
    EXPECT_EQ(setup->GetGameObject().GetChildCount(), 0);
}

}  // namespace
}  // namespace tavimo
