#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/platform/window/Screen.h"
#include "engine/platform/window/SdlInputBridge.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputFieldClicks.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using engine::Input;

// The real game on its first tutorial, fed through SDL's own event queue as the window
// loop feeds it. The window is half the drawable's size, as on a high-density screen, so
// every position goes through the scaling.
class SdlInputBridgeTest : public test::GameFixture {
protected:
    SdlInputBridgeTest() {
        SDL_Init(SDL_INIT_EVENTS);
        Input::Reset();
        loop->onPlatformEvents = [this] {
            Input::BeginFrame();
            engine::InputFieldClicks::Update(*scene);
        };
        game = LaunchIntoPlay();
        RunFor(1.0);  // the tutorial has slid in
        const glm::ivec2 drawable{engine::Screen::GetWidth(), engine::Screen::GetHeight()};
        metrics = {drawable / 2, drawable};
    }
    ~SdlInputBridgeTest() override {
        Input::Reset();
        SDL_Quit();
    }

    Pin& FindPin(const std::string& name) {
        Pin* found = nullptr;
        game.levelSetup->GetCurLvl()->GetGameObject().ForEachInHierarchy(false, [&](engine::GameObject& go) {
            if (!found && go.GetName() == name) found = go.GetComponent<Pin>();
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Where the pin's tap target shows, in drawable pixels from the bottom left.
    static glm::vec2 ScreenPointOf(Pin& pin) {
        auto* target = pin.GetGameObject().GetComponentInChildren<engine::BoxCollider>();
        const glm::vec3 world = target->GetTransform().TransformPoint(target->center);
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(world));
    }

    SDL_Event MouseButton(Uint32 type, glm::vec2 pixel, Uint32 which = 0) const {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(pixel.x / 2.0f);
        e.button.y = static_cast<int>((static_cast<float>(metrics.drawableSize.y) - pixel.y) / 2.0f);
        return e;
    }

    SDL_Event Finger(Uint32 type, glm::vec2 pixel, SDL_FingerID id = 1) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = pixel.x / static_cast<float>(metrics.drawableSize.x);
        e.tfinger.y = 1.0f - pixel.y / static_cast<float>(metrics.drawableSize.y);
        return e;
    }

    static SDL_Event Text(const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, typed, sizeof(e.text.text));
        return e;
    }

    static SDL_Event Key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        return e;
    }

    // Pushes the events into SDL's queue, hands everything SDL gives back to the bridge,
    // then plays a few frames.
    int Deliver(std::initializer_list<SDL_Event> events, int frames = 3) {
        for (SDL_Event e : events) SDL_PushEvent(&e);
        int used = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e)) used += engine::SdlInputBridge::Handle(e, metrics) ? 1 : 0;
        Tick(frames);
        return used;
    }

    // Presses an interface button as a script does; its action follows a moment later.
    void Press(const std::string& name) {
        scene->Find(name)->GetComponent<engine::Button>()->Click();
        RunFor(0.2);
    }

    MainScene::Managers game;
    engine::WindowMetrics metrics{};
};

TEST_F(SdlInputBridgeTest, AMousePressOnAPinPullsIt) {
    Pin& pin = FindPin("Pin");
    const glm::vec2 at = ScreenPointOf(pin);
    ASSERT_EQ(pin.CurPinState, PinState::PushedIn);
    EXPECT_EQ(Deliver({MouseButton(SDL_MOUSEBUTTONDOWN, at), MouseButton(SDL_MOUSEBUTTONUP, at)}), 2);
    EXPECT_EQ(pin.CurPinState, PinState::PulledOut);
    EXPECT_FALSE(Input::IsTouchMode());
}

TEST_F(SdlInputBridgeTest, AFingerPressOnAPinPullsIt) {
    Pin& pin = FindPin("Pin");
    const glm::vec2 at = ScreenPointOf(pin);
    Deliver({Finger(SDL_FINGERDOWN, at), Finger(SDL_FINGERUP, at)});
    EXPECT_EQ(pin.CurPinState, PinState::PulledOut);
    EXPECT_TRUE(Input::IsTouchMode());
}

// SDL sends a made-up mouse press ahead of the finger; were both taken, the pin would be
// pulled by the one and pushed back in by the other.
TEST_F(SdlInputBridgeTest, TheMousePressSdlMakesUpFromATouchIsDropped) {
    Pin& pin = FindPin("Pin");
    const glm::vec2 at = ScreenPointOf(pin);
    EXPECT_EQ(Deliver({MouseButton(SDL_MOUSEBUTTONDOWN, at, SDL_TOUCH_MOUSEID)}), 1);
    Deliver({Finger(SDL_FINGERDOWN, at)});
    Deliver({MouseButton(SDL_MOUSEBUTTONUP, at, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERUP, at)});
    EXPECT_EQ(pin.CurPinState, PinState::PulledOut);
}

TEST_F(SdlInputBridgeTest, ASecondFingerDoesNotPullAPin) {
    Pin& pin = FindPin("Pin");
    Deliver({Finger(SDL_FINGERDOWN, {10.0f, 10.0f}, 1)});
    Deliver({Finger(SDL_FINGERDOWN, ScreenPointOf(pin), 2)});
    EXPECT_EQ(pin.CurPinState, PinState::PushedIn);
}

TEST_F(SdlInputBridgeTest, TypingGoesIntoTheDeveloperPanelsField) {
    Press("Settings");
    engine::GameObject& fieldGo = *scene->Find("DevInputField");
    auto* field = fieldGo.GetComponent<engine::InputField>();
    EXPECT_EQ(Deliver({Text("7")}), 0) << "typing with no field focused goes nowhere";
    const glm::vec2 onField = fieldGo.GetComponent<engine::RectTransform>()->LocalPointToScreenPoint({0.0f, 0.0f});
    Deliver({MouseButton(SDL_MOUSEBUTTONDOWN, onField)});
    ASSERT_TRUE(field->IsFocused()) << "a press on the field focuses it";
    // The first event after the focus switches SDL's text input on; without it SDL would
    // throw the typed text away.
    Deliver({MouseButton(SDL_MOUSEBUTTONUP, onField)});
    ASSERT_TRUE(SDL_IsTextInputActive());
    Deliver({Text("1"), Text("9"), Key(SDLK_BACKSPACE), Text("2")});
    EXPECT_EQ(field->text, "12");

    std::string submitted;
    field->onEndEdit.AddListener([&](const std::string& text) { submitted = text; });
    Deliver({Key(SDLK_RETURN)});
    EXPECT_EQ(submitted, "12");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(SDL_IsTextInputActive()) << "text input ends with the focus";

    Press("GotoDebugLevel");
    EXPECT_EQ(game.localData->CurLevelIdx, 11);
}

TEST_F(SdlInputBridgeTest, APressAwayFromTheFieldTakesItsFocus) {
    Press("Settings");
    auto* field = scene->Find("DevInputField")->GetComponent<engine::InputField>();
    field->ActivateInputField();
    Deliver({MouseButton(SDL_MOUSEBUTTONDOWN, {5.0f, 5.0f}), MouseButton(SDL_MOUSEBUTTONUP, {5.0f, 5.0f})});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(Deliver({Text("3")}), 0);
    EXPECT_EQ(field->text, "");
}

}  // namespace
}  // namespace tavimo
