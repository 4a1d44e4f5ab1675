#pragma once
#include <cstddef>
#include <functional>

namespace engine {

// The one place where asynchronous work (the analytics start-up, web requests) comes back
// to the game: a completion is posted for a game time and runs on the main thread in the
// first Pump at or after that time. The frame loop pumps once a frame, right after time
// advances. Because delivery depends only on game time, never on when a thread finished,
// headless runs repeat exactly.
class MainThreadDispatcher {
public:
    // Runs `work` in the first Pump whose game time is >= gameTime. Posting is safe from any
    // thread. A NaN time counts as "as soon as possible".
    static void PostAt(double gameTime, std::function<void()> work);
    // PostAt(Time::timeAsDouble + seconds); main thread only, as it reads game time.
    static void PostAfter(double seconds, std::function<void()> work);

    // Runs every item due by Time::timeAsDouble, in order of time and then of posting.
    // Items posted while it runs wait for the next Pump, even if already due. If an item
    // throws, the exception propagates and the items not yet run stay queued.
    static void Pump();

    static std::size_t PendingCount();
    // Drops everything queued (tests, a new headless run).
    static void Reset();
};

}  // namespace engine
