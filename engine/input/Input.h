#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/Touch.h"

namespace engine {

// The primary pointer as the game reads it in one frame. Everything that presses (the
// window layer, the web page, scripts, tests) injects pointer events; BeginFrame, run in
// the frame loop's platform-events step, turns the queued events into this frame's state:
//   loop.onPlatformEvents = [] { engine::Input::BeginFrame(); };
//
// The mouse button reflects the pointer in both modes. In touch mode the pointer is also
// touch 0 while it is pressed; in mouse mode there are no touches.
//
// A frame takes at most one press or release, so no edge is ever lost: a press and release
// queued for the same frame (a quick tap) show as down in that frame and up in the next;
// events after the one that would be the frame's second edge wait for the next frame.
// Positions are in pixels, origin at the bottom left of the screen.
class Input {
public:
    static void InjectPointerDown(const glm::vec2& position);
    static void InjectPointerMove(const glm::vec2& position);
    static void InjectPointerUp(const glm::vec2& position);
    // The system took the pointer away (focus lost, gesture claimed): the press ends, as
    // Canceled in touch mode.
    static void InjectPointerCancel();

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
