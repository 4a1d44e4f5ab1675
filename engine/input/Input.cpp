#include "engine/input/Input.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {

enum class PointerEventKind { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerEventKind kind;
    glm::vec2 position;
};

struct InputState {
    bool touchMode = false;
    bool held = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    glm::vec2 position{0.0f};
    bool hasTouch = false;
    Touch touch;
    std::vector<PointerEvent> queue;
};

InputState g_input;

bool IsEdge(const PointerEvent& e) {
    if (e.kind == PointerEventKind::Down) return !g_input.held;
    if (e.kind == PointerEventKind::Move) return false;
    return g_input.held;  // a release of a button that is not down changes nothing
}

// Last frame's touch carries over: a finished one is gone, a live one rests until moved.
void AgeTouch() {
    if (!g_input.hasTouch) return;
    const TouchPhase phase = g_input.touch.phase;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
        g_input.hasTouch = false;
    else
        g_input.touch.phase = TouchPhase::Stationary;
}

void Press() {
    g_input.held = true;
    g_input.downThisFrame = true;
    if (!g_input.touchMode) return;
    g_input.hasTouch = true;
    g_input.touch = {0, g_input.position, TouchPhase::Began};
}

void Release(TouchPhase phase) {
    g_input.held = false;
    g_input.upThisFrame = true;
    if (!g_input.hasTouch) return;
    g_input.touch.position = g_input.position;
    g_input.touch.phase = phase;
}

void Move() {
    if (!g_input.hasTouch || g_input.touch.position == g_input.position) return;
    g_input.touch.position = g_input.position;
    if (g_input.touch.phase == TouchPhase::Stationary) g_input.touch.phase = TouchPhase::Moved;
}

void Apply(const PointerEvent& e) {
    const bool edge = IsEdge(e);
    if (e.kind != PointerEventKind::Cancel) g_input.position = e.position;
    if (!edge) {
        Move();
        return;
    }
    if (e.kind == PointerEventKind::Down)
        Press();
    else
        Release(e.kind == PointerEventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled);
}

}  // namespace

void Input::InjectPointerDown(const glm::vec2& position) { g_input.queue.push_back({PointerEventKind::Down, position}); }
void Input::InjectPointerMove(const glm::vec2& position) { g_input.queue.push_back({PointerEventKind::Move, position}); }
void Input::InjectPointerUp(const glm::vec2& position) { g_input.queue.push_back({PointerEventKind::Up, position}); }
void Input::InjectPointerCancel() { g_input.queue.push_back({PointerEventKind::Cancel, {}}); }

void Input::BeginFrame() {
    g_input.downThisFrame = false;
    g_input.upThisFrame = false;
    AgeTouch();
    std::size_t applied = 0;
    bool edgeSeen = false;
    for (; applied < g_input.queue.size(); ++applied) {
        const PointerEvent& e = g_input.queue[applied];
        const bool edge = IsEdge(e);
        if (edge && edgeSeen) break;
        edgeSeen = edgeSeen || edge;
        Apply(e);
    }
    g_input.queue.erase(g_input.queue.begin(), g_input.queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && g_input.downThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && g_input.held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && g_input.upThisFrame; }
glm::vec3 Input::GetMousePosition() { return {g_input.position, 0.0f}; }

int Input::GetTouchCount() { return g_input.hasTouch ? 1 : 0; }

Touch Input::GetTouch(int index) {
    if (index != 0 || !g_input.hasTouch) return {0, glm::vec2(0.0f), TouchPhase::Canceled};
    return g_input.touch;
}

bool Input::IsTouchMode() { return g_input.touchMode; }

void Input::SetTouchMode(bool touchMode) {
    g_input.touchMode = touchMode;
    g_input.hasTouch = false;
}

void Input::Reset() { g_input = InputState{}; }

}  // namespace engine

