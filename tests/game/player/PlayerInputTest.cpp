/*
 * Injects taps on a simulated screen and checks which pin toggles and which one PlayerInput keeps
 * as InteractingPin. A press counts when play is running and no pop-up is open; it then becomes a
 * ray from the camera that looks for a box on the pin layer and for the Pin that box belongs to.
 * The gate tests reuse the same scene and change one state at a time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/GameState.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Pin/Pin.h"
#include "Scripts/Game/Player/PlayerInput.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/platform/window/Screen.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using engine::Input;

// A level in play: the two state managers hold their states still (switched off, so no
// level logic runs), a camera looks along +z at one pin in the middle of the screen.
class PlayerInputTest : public test::GameFixture {
protected:
    PlayerInputTest() {
        engine::Screen::Reset();
        Input::Reset();
        // Starts an input frame at the platform stage of every tick; the presses that Tap injects
        // are then read over the frames that follow.
        loop->onPlatformEvents = [] { Input::BeginFrame(); };
        Constants::EnableDeletePins = false;  // a pushed-in pin stays, so it can be tapped again
        gameState = &scene->CreateGameObject("GameState").AddComponent<GameStateManager>();
        inGame = &scene->CreateGameObject("InGame").AddComponent<InGameManager>();
        gameState->SetEnabled(false);
        inGame->SetEnabled(false);
        auto& cam = scene->CreateGameObject("Camera");
        cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        input = &scene->CreateGameObject("PlayerInput").AddComponent<PlayerInput>();
        input->MainCamera = &cam.AddComponent<engine::Camera>();
        pin = &MakePin({0.0f, 0.0f, 0.0f});
        // A first frame runs before the states are set, so that nothing the components do while
        // starting can overwrite them.
        Tick();
        gameState->CurGameState = GameState::InGame;
        inGame->CurInGameState = InGameState::InGame;
        inGame->CurInGamePopUp = InGamePopUp::None;
    }
    ~PlayerInputTest() override {
        // The flag is static and outlives the test, so the value found at the start is put back.
        Constants::EnableDeletePins = deletePinsAtStart;
        Input::Reset();
    }

    // A pin whose bar, a child, carries the box on the pin layer.
    Pin& MakePin(const glm::vec3& at) {
        // The Pin sits on the parent and the box on the child, so a hit has to be traced up from
        // the box to its pin.
        auto& go = scene->CreateGameObject("TestPin");
        go.GetTransform().SetPosition(at);
        Pin& p = go.AddComponent<Pin>();
        auto& bar = go.CreateChild("Bar");
        bar.SetLayer(Constants::PinLayer);
        bar.AddComponent<engine::BoxCollider>();
        return p;
    }

    static glm::vec2 Centre() {
        // The sizes are converted before halving, so an odd width keeps its half pixel: 375 gives
        // 187.5.
        return {static_cast<float>(engine::Screen::GetWidth()) / 2,
                static_cast<float>(engine::Screen::GetHeight()) / 2};
    }
    // Presses at `at`, holds for a few frames, then lifts.
    void Tap(glm::vec2 at = Centre()) {
        Input::InjectPointerDown(at);
        Tick(3);
        Input::InjectPointerUp(at);
        // Frames after the lift let the release be seen, so the next Tap counts as a new press.
        Tick(2);
    }

    // Initialised before the constructor's body switches the flag off, so it holds the earlier
    // value.
    bool deletePinsAtStart = Constants::EnableDeletePins;
    GameStateManager* gameState = nullptr;
    InGameManager* inGame = nullptr;
    PlayerInput* input = nullptr;
    Pin* pin = nullptr;
};

TEST_F(PlayerInputTest, ATapOnAPinTogglesItAndASecondTapTogglesItBack) {
    ASSERT_EQ(pin->CurPinState, PinState::PushedIn);
    Tap();
    EXPECT_EQ(pin->CurPinState, PinState::PulledOut) << "holding and lifting must not toggle it again";
    EXPECT_EQ(input->InteractingPin.Get(), pin);
    Tap();
    EXPECT_EQ(pin->CurPinState, PinState::PushedIn);
}

TEST_F(PlayerInputTest, TapsWorkWhileTheTutorialCameraSlidesIn) {
    // A moving camera is not among the states that block a tap.
    inGame->IsCamMoving = true;
    Tap();
    EXPECT_EQ(pin->CurPinState, PinState::PulledOut);
}

TEST_F(PlayerInputTest, OnATouchScreenTheFirstTouchTapsAsWell) {
    Input::SetTouchMode(true);
    Tap();
    EXPECT_EQ(pin->CurPinState, PinState::PulledOut);
}

TEST_F(PlayerInputTest, ATapOnEmptySpaceForgetsThePinAndTogglesNothing) {
    Tap();
    ASSERT_EQ(input->InteractingPin.Get(), pin);
    // A point near the screen's corner misses the box. The remembered pin is dropped, but the pull
    // from the first tap stands.
    Tap({10.0f, 10.0f});
    EXPECT_FALSE(input->InteractingPin);
    EXPECT_EQ(pin->CurPinState, PinState::PulledOut);
}

TEST_F(PlayerInputTest, APinLayerBoxOfNoPinStopsTheRay) {
    auto& blocker = scene->CreateGameObject("Blocker");
    // The box stands between the camera at z -10 and the pin at 0. The nearest hit decides, and
    // the search does not go on to the pin behind it.
    blocker.GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
    blocker.SetLayer(Constants::PinLayer);
    blocker.AddComponent<engine::BoxCollider>();
    Tap();
    EXPECT_FALSE(input->InteractingPin);
    EXPECT_EQ(pin->CurPinState, PinState::PushedIn);
}

// The ray sees layer 8 alone: the pins' layer, whatever the constants say.
TEST_F(PlayerInputTest, BoxesOffThePinLayerAreNotSeen) {
    // Layer 8 comes last because its tap pulls the pin out; the layers tried before it must all
    // find the pin still pushed in.
    for (const int layer : {0, 7, 9, 8}) {
        pin->GetGameObject().GetChild(0).SetLayer(layer);
        Tap();
        EXPECT_EQ(pin->CurPinState, layer == 8 ? PinState::PulledOut : PinState::PushedIn) << "layer " << layer;
    }
}

struct Gate {
    const char* name;
    // Changes one state of the scene in play, so a tap that is ignored can be put down to that
    // state alone.
    std::function<void(GameStateManager&, InGameManager&)> close;
};
// GoogleTest finds this by argument lookup and prints the gate's name in place of the struct's raw
// bytes.
void PrintTo(const Gate& g, std::ostream* os) { *os << g.name; }

class PlayerInputGateTest : public PlayerInputTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(PlayerInputGateTest, TapsAreIgnoredOutsidePlayOrWhileAPopUpIsOpen) {
    GetParam().close(*gameState, *inGame);
    Tap();
    EXPECT_EQ(pin->CurPinState, PinState::PushedIn);
    // The press is dropped before a pin is remembered, not merely before it is toggled.
    EXPECT_FALSE(input->InteractingPin);
}

// Unknown blocks taps just as Settings does, so a pop-up state that is not None is enough. The
// last two gates set different managers, and either one blocks by itself. Each name becomes part
// of a test's name, so it may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerInputGateTest,
    ::testing::Values(
        Gate{"SettingsOpen", [](GameStateManager&, InGameManager& g) { g.CurInGamePopUp = InGamePopUp::Settings; }},
        Gate{"BeforeTheFirstLevel",
             [](GameStateManager&, InGameManager& g) { g.CurInGamePopUp = InGamePopUp::Unknown; }},
        Gate{"LevelWon", [](GameStateManager&, InGameManager& g) { g.CurInGameState = InGameState::LevelComplete; }},
        Gate{"LevelLost", [](GameStateManager&, InGameManager& g) { g.CurInGameState = InGameState::LevelFailed; }},
        Gate{"FailedPanel", [](GameStateManager& s, InGameManager&) { s.CurGameState = GameState::LevelFailed; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, SetUpForgetsThePressedPin) {
    Tap();
    // Called straight after a tap, while the pin is still remembered, so the check sees the set-up
    // clear it.
    input->SetUp();
    EXPECT_FALSE(input->InteractingPin);
}

}  // namespace
}  // namespace tavimo
