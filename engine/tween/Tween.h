#pragma once
#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace engine {

class TweenManager;

// A handle to one tween, cheap to copy and safe to keep. Once its tween has completed or
// been killed the handle is stale: every call on it does nothing, even after the tween's
// record has been reused by a newer tween. A default handle is stale from the start. A
// handle must not outlive the scene whose tween it names.
class Tween {
public:
    // Held inside the tween's record, so a tween allocates nothing (see InlineFunction).
    using Callback = InlineFunction<void(), 64>;

    Tween() = default;
    Tween(TweenManager* manager, std::uint32_t index, std::uint64_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    Tween& Ease(engine::Ease ease);
    // Waits this long (game time) before starting; the start value is read after the wait.
    Tween& Delay(float seconds);
    // Runs once, in the tween phase of the frame the tween reaches its end, after the end
    // value has been set. Not run when the tween is killed without completing.
    Tween& OnComplete(Callback callback);

    // Stops the tween where it is; with `complete` it first jumps to its end value and runs
    // its completion callback.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
