/*
 * Loads the level file valid/full.json, builds a template from it and checks the pins inside. One
 * test reads a built pin's parts in place. The other copies a pin into the fixture's level, rests
 * a ball on it under real physics and pulls it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"
#include "app/scene/GameTemplates.h"
#include "tests/game/levelfiles/LevelFilePaths.h"
#include "tests/game/pin/PinFixture.h"
#include "tests/support/ExpectVec.h"

// Pins as the level builder makes them from a level file: the parts the pin works with, and
// a built pin holding a ball and letting it go on a board with physics.

namespace tavimo {
namespace {

class PinTemplateTest : public test::PinFixture {
protected:
    // Members are initialised in the order they are declared, so templates must stay above assets,
    // and assets above built: each one is made from the one before.
    PinTemplateTest()
        : assets{templates.ball.Root(),
                 templates.dropperTile.Root(),
                 templates.ballMaterials,
                 nullptr,
                 nullptr,
                 nullptr},
          built(LevelTemplateBuilder::Build(LevelFile::Load(test::LevelFilePath("valid/full.json")), assets)) {}

    engine::GameObject& BuiltPin(const std::string& name) const {
        return *built->Root().FindChild("Pins")->FindChild(name);
    }

    GameTemplates templates;
    LevelAssets assets;
    std::unique_ptr<engine::Template> built;
};

TEST_F(PinTemplateTest, ABuiltPinHasItsSlidingHolderGripEndAndTriggerArea) {
    engine::GameObject& go = BuiltPin("P1");  // length 1.5
    const Pin& pin = *go.GetComponent<Pin>();
    engine::GameObject& container = *go.FindChild("Container");
    EXPECT_EQ(pin.ContainerGo.Get(), &container);
    EXPECT_EQ(pin.EndGo.Get(), container.FindChild("End"));
    EXPECT_EQ(pin.PinDestroyPrefab.Get(), nullptr);

    const auto* area = go.GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(area, nullptr) << "the trigger area stays on the pin while the bar slides";
    EXPECT_TRUE(area->isTrigger);
    // The area is the bar plus a margin of 0.1 on every side: 1.5 + 0.2 = 1.7 wide, centred on the
    // bar by an offset of 1.5 / 2 = 0.75.
    EXPECT_TRUE(test::VecNear(area->size, glm::vec2(1.7f, LevelTemplateBuilder::kPinThickness + 0.2f)));
    EXPECT_TRUE(test::VecNear(area->offset, glm::vec2(0.75f, 0.0f)));
    EXPECT_FALSE(container.FindChild("Bar")->GetComponent<engine::BoxCollider2D>()->isTrigger);
}

TEST_F(PinTemplateTest, ACopyOfABuiltPinHoldsABallAndReleasesIt) {
    // Keeps the pin in the scene so its state can be read after the ball has gone. The fixture's
    // destructor puts the flag back.
    Constants::EnableDeletePins = false;
    // P2: horizontal, tip at (-2.2, 0.1), length 2, no dropper.
    Pin& pin = *engine::Instantiate(BuiltPin("P2"), &LevelObject().GetTransform()).GetComponent<Pin>();
    level->AllPins.emplace_back(&pin);
    EXPECT_EQ(pin.ContainerGo->GetParent(), &pin.GetGameObject()) << "the copy's own parts";
    // The ball starts over the middle of the bar, 1.0 from the tip at -2.2, and 0.015 above the
    // expected resting height of 0.425.
    Ball& ball = PlaceBall({-1.2f, 0.44f, 0.0f});
    BallsManager::Instance().SetUp();
    RunFor(1.0);
    EXPECT_TRUE(pin.CanShowNux());
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.1f + 0.075f + 0.25f, 0.05f) << "resting on the bar";

    pin.TogglePushAndPull();
    // Read before another frame runs, so the ball must be listed by the toggle itself.
    EXPECT_EQ(pin.LeavingBalls.size(), 1u);
    RunFor(1.0);
    // The pin was toggled only once, so being pushed in again means it slid back without a second
    // call.
    EXPECT_EQ(pin.GetCurPinState(), PinState::PushedIn) << "the ball fell out of the trigger area";
    EXPECT_LT(ball.GetTransform().GetPosition().y, -0.5f);
}

}  // namespace
}  // namespace tavimo
