/*
 * Checks that an animator turns trigger names into integer ids, holds a fired trigger as pending
 * until it is consumed or reset, and keeps a separate log of what was fired. The tests share no
 * animator: googletest builds a new fixture for each one, so every log starts empty.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "tests/support/EngineFixture.h"

using engine::Animator;

namespace {

class AnimatorTest : public tavimo::test::EngineFixture {
protected:
    Animator& animator = scene->CreateGameObject("panel").AddComponent<Animator>();
};

}  // namespace

TEST_F(AnimatorTest, TriggerIdsAreStableHashesOfTheirNames) {
    // These values match 32-bit FNV-1a. Both exceed the largest int, so the cast makes them
    // negative: 2166136261 becomes -2128831035.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("TriggerPop"), Animator::StringToHash("TriggerPop"));
    EXPECT_NE(Animator::StringToHash("TriggerShow"), Animator::StringToHash("TriggerHide"));
}

TEST_F(AnimatorTest, FiredTriggersAreRecordedByNameWithTheirTime) {
    animator.SetTrigger("TriggerPop");
    RunFor(0.5);
    animator.SetTrigger(Animator::StringToHash("Pressed"));
    // No name was given for this id, so its record keeps the number and an empty name. "Pressed"
    // was also fired by id, yet its record must show the name.
    animator.SetTrigger(12345);

    const auto& fired = animator.GetFiredTriggers();
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].name, "TriggerPop");
    EXPECT_EQ(fired[0].time, 0.0);
    EXPECT_EQ(fired[1].name, "Pressed");
    EXPECT_GE(fired[1].time, 0.5);
    EXPECT_EQ(fired[2].id, 12345);
    EXPECT_EQ(fired[2].name, "");
}

TEST_F(AnimatorTest, ASetTriggerWaitsUntilConsumedOrReset) {
    const int pop = Animator::StringToHash("TriggerPop");
    animator.SetTrigger("TriggerPop");
    EXPECT_TRUE(animator.IsTriggerSet(pop));
    animator.ResetTrigger("TriggerPop");
    EXPECT_FALSE(animator.IsTriggerSet(pop));
    EXPECT_EQ(animator.GetFiredTriggers().size(), 1u);  // the record stays

    // Consuming answers true once and clears the flag in the same call, so one firing cannot be
    // acted on twice.
    animator.SetTrigger(pop);
    EXPECT_TRUE(animator.ConsumeTrigger(pop));
    EXPECT_FALSE(animator.ConsumeTrigger(pop));
}

// An animator with an enable trigger fires it each time its object is shown: a panel plays
// its entrance every time, without its owner knowing; one without fires nothing.
TEST_F(AnimatorTest, AnEnableTriggerFiresEachTimeTheObjectIsShown) {
    // Hidden before the enable trigger is set, so the first counted showing is a real change from
    // inactive to active.
    engine::GameObject& panel = animator.GetGameObject();
    panel.SetActive(false);
    animator.enableTrigger = "TriggerShow";
    for (std::size_t shown = 1; shown <= 2; ++shown) {
        panel.SetActive(true);
        ASSERT_EQ(animator.GetFiredTriggers().size(), shown);
        EXPECT_EQ(animator.GetFiredTriggers().back().name, "TriggerShow");
        panel.SetActive(false);
    }
    animator.enableTrigger.clear();
    panel.SetActive(true);
    EXPECT_EQ(animator.GetFiredTriggers().size(), 2u);
}

TEST_F(AnimatorTest, ALongSessionKeepsOnlyTheMostRecentTriggers) {
    // Ids run from 0 to 999, so with a limit of N the oldest one left must be 1000 - N.
    for (int i = 0; i < 1000; ++i) animator.SetTrigger(i);
    const auto& fired = animator.GetFiredTriggers();
    ASSERT_EQ(fired.size(), Animator::kFiredTriggersKept);
    EXPECT_EQ(fired.front().id, 1000 - static_cast<int>(Animator::kFiredTriggersKept));
    EXPECT_EQ(fired.back().id, 999);
}
