#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/Touch.h"

namespace engine {

// The pointer and the fingers as the game reads them in one frame. Everything that presses
// (the window layer, the web page, scripts, tests) injects events; BeginFrame, run in the
// frame loop's platform-events step, turns the queued events into this frame's state:
//   loop.onPlatformEvents = [] { engine::Input::BeginFrame(); };
//
// The mouse button is the primary pointer in both modes. Fingers are tracked one by one
// with their phases, in the order they touched down; the first finger of a gesture also
// drives the pointer, and a finger that lands while another is down drives nothing but its
// own touch, so a second finger never presses what the first one did not. In mouse mode
// there are no touches; in touch mode the injected pointer is finger 0.
//
// A frame takes at most one press or release of each finger and of the mouse, so no edge
// is ever lost: a press and release queued for the same frame (a quick tap) show as down in
// that frame and up in the next; the event that would be a second edge, and everything
// queued after it, waits for the next frame.
// Positions are in pixels, origin at the bottom left of the screen.
class Input {
public:
    // Fingers beyond this many at once are ignored until one lifts.
    static constexpr int kMaxTouches = 10;

    static void InjectPointerDown(const glm::vec2& position);
    static void InjectPointerMove(const glm::vec2& position);
    static void InjectPointerUp(const glm::vec2& position);
    // The system took the pointer away (focus lost, gesture claimed): the press ends, as
    // Canceled in touch mode.
    static void InjectPointerCancel();

    // One finger of a touch screen, told apart by its id. A down for a finger that is
    // already down moves it; a move or an up of a finger that is not down is ignored.
    static void InjectTouchDown(int fingerId, const glm::vec2& position);
    static void InjectTouchMove(int fingerId, const glm::vec2& position);
    static void InjectTouchUp(int fingerId, const glm::vec2& position);
    static void InjectTouchCancel(int fingerId);
    // The app lost the focus: every finger down ends as Canceled and the button is let go,
    // so nothing stays pressed while the player is away. It takes a frame of its own.
    static void InjectCancelAll();

    static void BeginFrame();

    // Only button 0, the primary one, exists; others are never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // (x, y, 0), as a screen point for Camera::ScreenPointToRay.
    static glm::vec3 GetMousePosition();

    static int GetTouchCount();
    // A touch outside [0, GetTouchCount()) reads as a cancelled touch at the origin.
    static Touch GetTouch(int index);

    static bool IsTouchMode();
    // Switching drops any touch in progress; the button state stays.
    static void SetTouchMode(bool touchMode);

    // Fresh launch: mouse mode, nothing pressed, nothing queued.
    static void Reset();
};

}  // namespace engine
