#pragma once

namespace tavimo {

class Level;

// Whether the board has come to rest: every ball on it slower than the game's own rest
// threshold or frozen, none spawning, flying to the tray or being cleared, and no pulled
// pin still holding a dropper's batch back. Nothing on such a board moves again without a
// tap, so a run with no tap left can end there. The rest must last `kHold` seconds, which
// covers the short pauses the game leaves between such states (a frozen group waiting its
// turn for the tray, a pin's bar sliding off a sleeping ball).
class BoardStillness {
public:
    static constexpr double kHold = 1.0;

    // Called once a frame with the frame's game time; true once the board has been still
    // for kHold seconds without a break.
    bool Update(const Level* level, double now);

private:
    static bool IsStill(const Level& level);

    double stillSince_ = -1.0;
};

}  // namespace tavimo
