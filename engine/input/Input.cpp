/*
 * Turns injected events into one frame's pointer and touch state, held in a single file-wide
 * g_input. The Inject calls only append to its queue; BeginFrame ages the previous frame's
 * touches, then applies events in arrival order until one has to wait, and the getters read the
 * result. Each event is first judged by IsEdge against the state left by those before it, then
 * routed by Apply to the mouse or to a finger. Both routes share the held flag and the pointer
 * position, so the getters don't show which of them pressed.
 */
#include "engine/input/Input.h"

#include <array>
#include <climits>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

enum class EventKind { Down, Move, Up, Cancel, CancelAll };

// Which presser an event belongs to: a finger id, or the mouse. In touch mode the injected
// pointer is finger 0.
constexpr int kMouse = INT_MIN;
constexpr int kNoFinger = INT_MIN + 1;
constexpr int kPointerFinger = 0;

struct InputEvent {
    EventKind kind;
    bool fromPointer;  // injected as the pointer, not as a finger
    int fingerId;
    glm::vec2 position;
};

struct InputState {
    bool touchMode = false;
    bool held = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    glm::vec2 position{0.0f};
    int pointerFinger = kNoFinger;  // the finger that drives the pointer while it is down
    // Only the first touchCount slots count. A finished touch keeps its slot until the next
    // BeginFrame, so its Ended or Canceled phase can be read for one frame.
    std::array<Touch, Input::kMaxTouches> touches{};
    int touchCount = 0;
    std::array<int, Input::kMaxTouches + 1> edged{};  // pressers with an edge this frame
    int edgedCount = 0;
    std::vector<InputEvent> queue;
};

InputState g_input;

// The mode is looked up when the event is applied, not when it is queued. In touch mode the
// pointer shares id 0 with an injected finger 0, so the two act as one touch.
int Presser(const InputEvent& e) {
    if (!e.fromPointer) return e.fingerId;
    return g_input.touchMode ? kPointerFinger : kMouse;
}

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

Touch* FindLive(int fingerId) {
    for (int i = 0; i < g_input.touchCount; ++i) {
        Touch& t = g_input.touches[static_cast<size_t>(i)];
        if (t.fingerId == fingerId && !IsOver(t.phase)) return &t;
    }
    return nullptr;
}

int LiveCount() {
    int live = 0;
    for (int i = 0; i < g_input.touchCount; ++i) live += IsOver(g_input.touches[static_cast<size_t>(i)].phase) ? 0 : 1;
    return live;
}

bool IsEdge(const InputEvent& e) {
    if (e.kind == EventKind::Move) return false;
    const int presser = Presser(e);
    if (presser == kMouse) return e.kind == EventKind::Down ? !g_input.held : g_input.held;
    // Finished touches still count towards the limit here, which keeps FingerDown's write inside
    // the array. A down refused for lack of room falls through to MoveFinger, which finds no live
    // touch and drops it.
    if (e.kind == EventKind::Down) return !FindLive(presser) && g_input.touchCount < Input::kMaxTouches;
    return FindLive(presser) != nullptr;  // a release of a finger that is not down changes nothing
}

bool HadEdge(int presser) {
    for (int i = 0; i < g_input.edgedCount; ++i)
        if (g_input.edged[static_cast<size_t>(i)] == presser) return true;
    return false;
}

void Press() {
    g_input.held = true;
    g_input.downThisFrame = true;
}

void Release() {
    g_input.held = false;
    g_input.upThisFrame = true;
}

void ApplyMouse(const InputEvent& e, bool edge) {
    // A cancel carries a zero position, so the pointer stays where it last was. Other events move
    // it even without an edge, which is how it follows a mouse with no button held.
    if (e.kind != EventKind::Cancel) g_input.position = e.position;
    if (!edge) return;
    if (e.kind == EventKind::Down)
        Press();
    else
        Release();
}

void MoveFinger(int fingerId, const glm::vec2& position) {
    Touch* t = FindLive(fingerId);
    if (!t) return;
    if (fingerId == g_input.pointerFinger) g_input.position = position;
    if (t->position == position) return;
    t->position = position;
    // A touch moved twice in a frame stays Moved, and a move to the same spot has already
    // returned, leaving it Stationary.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
}

// Only the first finger of a gesture presses the pointer.
void FingerDown(int fingerId, const glm::vec2& position) {
    // Counted before the new touch is added, or it would count itself. If finger 1 drives the
    // pointer and lifts while finger 2 stays down, a third finger finds one live touch and doesn't
    // press either: the pointer waits until all have lifted.
    const bool first = LiveCount() == 0;
    g_input.touches[static_cast<size_t>(g_input.touchCount++)] = {fingerId, position, TouchPhase::Began};
    // A button already held by the mouse is not taken over; the finger gets its touch only.
    if (!first || g_input.held) return;
    g_input.pointerFinger = fingerId;
    g_input.position = position;
    Press();
}

void FingerUp(int fingerId, const InputEvent& e) {
    // Never null here: ApplyFinger calls this only for an edge, and IsEdge grants a release one
    // only when the finger is live.
    Touch* t = FindLive(fingerId);
    const bool lifted = e.kind == EventKind::Up;
    if (lifted) t->position = e.position;
    t->phase = lifted ? TouchPhase::Ended : TouchPhase::Canceled;
    if (fingerId != g_input.pointerFinger) return;
    if (lifted) g_input.position = e.position;
    g_input.pointerFinger = kNoFinger;
    Release();
}

void ApplyFinger(int fingerId, const InputEvent& e, bool edge) {
    if (!edge) {
        if (e.kind == EventKind::Down || e.kind == EventKind::Move) MoveFinger(fingerId, e.position);
        return;
    }
    if (e.kind == EventKind::Down)
        FingerDown(fingerId, e.position);
    else
        FingerUp(fingerId, e);
}

void Apply(const InputEvent& e, bool edge) {
    const int presser = Presser(e);
    if (presser == kMouse)
        ApplyMouse(e, edge);
    else
        ApplyFinger(presser, e, edge);
}

void CancelAll() {
    for (int i = 0; i < g_input.touchCount; ++i) {
        Touch& t = g_input.touches[static_cast<size_t>(i)];
        if (!IsOver(t.phase)) t.phase = TouchPhase::Canceled;
    }
    g_input.pointerFinger = kNoFinger;
    if (g_input.held) Release();
}

// Last frame's touches carry over: finished ones are gone, live ones rest until moved.
void AgeTouches() {
    int kept = 0;
    for (int i = 0; i < g_input.touchCount; ++i) {
        Touch t = g_input.touches[static_cast<size_t>(i)];
        if (IsOver(t.phase)) continue;
        t.phase = TouchPhase::Stationary;
        g_input.touches[static_cast<size_t>(kept++)] = t;
    }
    g_input.touchCount = kept;
}

void Queue(EventKind kind, bool fromPointer, int fingerId, const glm::vec2& position) {
    g_input.queue.push_back({kind, fromPointer, fingerId, position});
}

}  // namespace

void Input::InjectPointerDown(const glm::vec2& position) { Queue(EventKind::Down, true, 0, position); }
void Input::InjectPointerMove(const glm::vec2& position) { Queue(EventKind::Move, true, 0, position); }
void Input::InjectPointerUp(const glm::vec2& position) { Queue(EventKind::Up, true, 0, position); }
void Input::InjectPointerCancel() { Queue(EventKind::Cancel, true, 0, {}); }

void Input::InjectTouchDown(int fingerId, const glm::vec2& position) { Queue(EventKind::Down, false, fingerId, position); }
void Input::InjectTouchMove(int fingerId, const glm::vec2& position) { Queue(EventKind::Move, false, fingerId, position); }
void Input::InjectTouchUp(int fingerId, const glm::vec2& position) { Queue(EventKind::Up, false, fingerId, position); }
void Input::InjectTouchCancel(int fingerId) { Queue(EventKind::Cancel, false, fingerId, {}); }

void Input::InjectCancelAll() { Queue(EventKind::CancelAll, false, 0, {}); }

void Input::BeginFrame() {
    g_input.downThisFrame = false;
    g_input.upThisFrame = false;
    g_input.edgedCount = 0;
    AgeTouches();
    std::size_t applied = 0;
    for (; applied < g_input.queue.size(); ++applied) {
        const InputEvent& e = g_input.queue[applied];
        if (e.kind == EventKind::CancelAll) {
            // Waits at the head of the queue so that edges already taken are seen first. It
            // records no edge itself, so the break after it is what keeps a following press out of
            // its frame.
            if (g_input.edgedCount > 0) break;
            CancelAll();
            ++applied;
            break;
        }
        const bool edge = IsEdge(e);
        // A drag that starts fast moves in the frame of its press; the press is read where it
        // landed and the moves wait for the next frame.
        if (!edge && HadEdge(Presser(e))) break;
        if (edge) {
            // With down, move, up queued for one finger, the first frame takes the down and stops
            // at the move; the second takes the move, which is no edge, and then the up.
            if (HadEdge(Presser(e))) break;
            // Room for every finger plus the mouse; a presser over that stops the frame too.
            if (g_input.edgedCount == static_cast<int>(g_input.edged.size())) break;
            g_input.edged[static_cast<size_t>(g_input.edgedCount++)] = Presser(e);
        }
        Apply(e, edge);
    }
    // Whatever was not reached stays at the front, in order, for the next call.
    g_input.queue.erase(g_input.queue.begin(), g_input.queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && g_input.downThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && g_input.held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && g_input.upThisFrame; }
glm::vec3 Input::GetMousePosition() { return {g_input.position, 0.0f}; }

// Fingers injected in mouse mode are still tracked and can press the pointer; only their touches
// are hidden.
int Input::GetTouchCount() { return g_input.touchMode ? g_input.touchCount : 0; }

// An index is good for one frame, since aging closes the gaps left by finished touches; follow a
// finger by its fingerId.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= GetTouchCount()) return {0, glm::vec2(0.0f), TouchPhase::Canceled};
    return g_input.touches[static_cast<size_t>(index)];
}

bool Input::IsTouchMode() { return g_input.touchMode; }

// The queue is kept, so pointer events already waiting are applied under the new mode.
void Input::SetTouchMode(bool touchMode) {
    g_input.touchMode = touchMode;
    g_input.touchCount = 0;
    g_input.pointerFinger = kNoFinger;
}

void Input::Reset() { g_input = InputState{}; }

}  // namespace engine
