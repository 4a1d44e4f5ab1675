/*
 * Checks the timing of a button that animates at once, runs its action a little later and ignores
 * quick repeats, and also its refused clicks and its disabled look. The fixture's listener records
 * the engine time of each action, so tests can check both how many ran and when.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Scripts/Framework/AnimatedButton.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace tavimo {
namespace {

class AnimatedButtonTest : public test::EngineFixture {
protected:
    AnimatedButtonTest() {
        engine::GameObject& go = scene->CreateGameObject("Button");
        image = &go.AddComponent<engine::Image>();
        animator = &go.AddComponent<engine::Animator>();
        button = &go.AddComponent<AnimatedButton>();
        button->ButtonImg = image;
        button->onClick.AddListener([this] { actions.push_back(engine::Time::timeAsDouble); });
        // One frame passes before the first press, so the components have started.
        Tick();
    }

    // Presses at each of `times` (seconds from now), then waits for every action.
    void PressAt(const std::vector<double>& times) {
        const double start = engine::Time::timeAsDouble;
        for (double t : times) {
            // Waits are measured from the common start, so the rounding of one wait to whole
            // frames doesn't add to the next. The times must be in ascending order.
            RunFor(start + t - engine::Time::timeAsDouble);
            button->Click();
        }
        // Longer than the 0.1 s delay, so an action still pending from the last press has run.
        RunFor(0.3);
    }

    engine::Image* image = nullptr;
    engine::Animator* animator = nullptr;
    AnimatedButton* button = nullptr;
    std::vector<double> actions;
};

TEST_F(AnimatedButtonTest, APressAnimatesAtOnceAndActsATenthOfASecondLater) {
    const double pressed = engine::Time::timeAsDouble;
    button->Click();
    EXPECT_TRUE(animator->IsTriggerSet(AnimatedButton::PressedTrigger));
    EXPECT_TRUE(actions.empty());
    RunFor(0.3);
    ASSERT_EQ(actions.size(), 1u);
    // The action runs on a frame, so it can come up to one frame away from the exact 0.1 s.
    EXPECT_NEAR(actions[0] - pressed, 0.1, kFrame + 1e-6);
}

struct PressCase {
    std::vector<double> times;
    std::size_t actions;
};

// Presses within half a second of an accepted one are ignored.
TEST_F(AnimatedButtonTest, QuickRepeatsAreIgnoredForHalfASecond) {
    for (const PressCase& c : {PressCase{{0.0, 0.2}, 1}, PressCase{{0.0, 0.6}, 2}}) {
        actions.clear();
        // Outlasts the half second for which the previous case's last press blocks new ones;
        // without it the first press here could be ignored.
        RunFor(1.0);
        PressAt(c.times);
        EXPECT_EQ(actions.size(), c.actions) << "second press at " << c.times[1];
    }
}

TEST_F(AnimatedButtonTest, OnlyAPrimaryClickOnAUsableButtonActs) {
    EXPECT_FALSE(button->OnPointerClick(engine::PointerButton::Right));
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    RunFor(0.3);
    EXPECT_TRUE(actions.empty());
    // A refused click must not start the press animation either.
    EXPECT_TRUE(animator->GetFiredTriggers().empty());
}

TEST_F(AnimatedButtonTest, ADisabledButtonShowsAtHalfAlphaAndFullAgainWhenEnabled) {
    button->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    button->SetEnabled(true);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
}

}  // namespace
}  // namespace tavimo
