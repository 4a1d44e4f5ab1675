#include "engine/platform/window/SdlInputBridge.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

bool g_textInputStarted = false;

void UseTouchMode(bool touch) {
    if (Input::IsTouchMode() != touch) Input::SetTouchMode(touch);
}

// Window coordinates (origin top left) to drawable pixels (origin bottom left).
glm::vec2 MouseToPixels(int x, int y, const WindowMetrics& m) {
    const float sx = m.windowSize.x > 0 ? static_cast<float>(m.drawableSize.x) / static_cast<float>(m.windowSize.x) : 1.0f;
    const float sy = m.windowSize.y > 0 ? static_cast<float>(m.drawableSize.y) / static_cast<float>(m.windowSize.y) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(m.drawableSize.y) - static_cast<float>(y) * sy};
}

// Fingers come normalised to [0, 1] over the window, origin top left.
glm::vec2 FingerToPixels(const SDL_TouchFingerEvent& f, const WindowMetrics& m) {
    return {f.x * static_cast<float>(m.drawableSize.x), (1.0f - f.y) * static_cast<float>(m.drawableSize.y)};
}

bool HandleMouseButton(const SDL_MouseButtonEvent& b, const WindowMetrics& m) {
    if (b.which == SDL_TOUCH_MOUSEID) return true;
    if (b.button != SDL_BUTTON_LEFT) return false;
    const glm::vec2 at = MouseToPixels(b.x, b.y, m);
    if (b.type == SDL_MOUSEBUTTONDOWN) {
        UseTouchMode(false);
        Input::InjectPointerDown(at);
    } else {
        Input::InjectPointerUp(at);
    }
    return true;
}

// A mouse moving over a touch screen in use would move finger 0: only a press takes over.
bool HandleMouseMotion(const SDL_MouseMotionEvent& motion, const WindowMetrics& m) {
    if (motion.which == SDL_TOUCH_MOUSEID || Input::IsTouchMode()) return true;
    Input::InjectPointerMove(MouseToPixels(motion.x, motion.y, m));
    return true;
}

bool HandleFinger(const SDL_TouchFingerEvent& f, const WindowMetrics& m) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return true;
    const int id = static_cast<int>(f.fingerId);
    const glm::vec2 at = FingerToPixels(f, m);
    if (f.type == SDL_FINGERDOWN) {
        UseTouchMode(true);
        Input::InjectTouchDown(id, at);
    } else if (f.type == SDL_FINGERMOTION) {
        Input::InjectTouchMove(id, at);
    } else {
        Input::InjectTouchUp(id, at);
    }
    return true;
}

bool HandleKey(const SDL_KeyboardEvent& key) {
    InputField* field = InputField::GetFocused();
    if (!field) return false;
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_BACKSPACE)
        field->Backspace();
    else if (code == SDLK_RETURN || code == SDLK_KP_ENTER)
        field->Submit();
    else
        return false;
    return true;
}

bool HandleText(const SDL_TextInputEvent& text) {
    InputField* field = InputField::GetFocused();
    if (!field) return false;
    field->AppendText(text.text);
    return true;
}

bool Dispatch(const SDL_Event& event, const WindowMetrics& m) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return HandleMouseButton(event.button, m);
        case SDL_MOUSEMOTION: return HandleMouseMotion(event.motion, m);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleFinger(event.tfinger, m);
        case SDL_KEYDOWN: return HandleKey(event.key);
        case SDL_TEXTINPUT: return HandleText(event.text);
        default: return false;
    }
}

// Text input follows the focus: on while a field has it, off again once none has (only
// if it was this bridge that switched it on; desktops keep it on by themselves).
void FollowFocus() {
    const bool focused = InputField::GetFocused() != nullptr;
    if (focused && !SDL_IsTextInputActive()) {
        SDL_StartTextInput();
        g_textInputStarted = true;
    } else if (!focused && g_textInputStarted) {
        SDL_StopTextInput();
        g_textInputStarted = false;
    }
}

}  // namespace

bool SdlInputBridge::Handle(const SDL_Event& event, const WindowMetrics& metrics) {
    const bool used = Dispatch(event, metrics);
    FollowFocus();
    return used;
}

}  // namespace engine
