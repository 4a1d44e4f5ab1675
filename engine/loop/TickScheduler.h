#pragma once
#include <cstdint>

namespace engine {

// Turns the display's clock into whole game ticks of exactly 1/60 s, so that the game plays
// the same on every screen as in a headless run: a slower display runs several ticks in one
// of its frames, a faster one none in some. The window and the browser share it.
//
// Each display frame: TicksDue(now) says how many ticks to run, TickRan() after each one;
// a tick left unrun (the run ended, a screenshot came due) is owed to the next frame. Input
// needs nothing of its own here: what the platform queued stays queued in engine::Input
// until the next tick's BeginFrame, so a press in a frame without a tick arrives at the next
// tick, and a frame with two ticks reads it in the first only.
class TickScheduler {
public:
    static constexpr double kTickSeconds = 1.0 / 60.0;
    // Ticks one display frame may run: 4 keeps the game at speed down to 15 drawn frames a
    // second. A slower frame drops the rest of its time (slow motion), so a stall never
    // leaves a debt that makes every later frame run the maximum.
    static constexpr int kMaxTicksPerFrame = 4;

    // The display clock's reading (seconds) at the first frame.
    explicit TickScheduler(double now = 0.0) : origin_(now) {}

    // Ticks to run in the display frame shown at `now`, at most kMaxTicksPerFrame.
    int TicksDue(double now);
    void TickRan() { ++ticksRan_; }
    // How far the display frame at the last `now` lies past the last tick run, in ticks
    // (0 up to 1): what the drawing may interpolate over.
    double Lead() const;
    // The clock went on while the game did not (a pause): none of that time is owed.
    void Restart(double now);

private:
    double DueAt(double now) const;

    double origin_;             // clock reading at which tick 0 was due
    std::int64_t ticksRan_ = 0;
    double lastNow_ = 0.0;
};

}  // namespace engine
