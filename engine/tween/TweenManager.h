#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/Tween.h"

namespace engine {

// The scene's tweens, advanced once a frame between the routines and LateUpdate.
// - Records are pooled: a completed or killed tween frees its record for the next one
//   created, so the pool only grows to the most tweens alive at once and advancing
//   allocates nothing.
// - A tween created during a frame (in Update, or in another tween's completion callback)
//   first advances in the next frame, so its time counts from the frame it was made in and
//   chains of callbacks follow on without a gap or an overlap.
// - A tween starts, and reads its start value, when its delay is over.
// - Safe mode: a tween whose target has been destroyed is dropped, without its callback.
class TweenManager {
public:
    // Writes a tween's value for an eased progress; a progress of exactly 1 must give the
    // exact end value (eased values can pass 1 on the way, with back or elastic curves).
    // `first` is set on the first call, when the delay is over: read the start value then.
    using Apply = InlineFunction<void(float easedT, bool first), 112>;

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A new tween: ease OutQuad, no delay, no callback. With a `target` the tween lives only
    // as long as that object; without one (nullptr) it always runs to its end.
    Tween Create(Object* target, float duration, Apply apply);

    void Advance(float dt);
    // Kills every tween that exists at the call; with `complete` each one first jumps to its
    // end and runs its callback (tweens those callbacks create live on).
    void KillAll(bool complete = false);

    int ActiveCount() const;
    // Records held, free or not: the most tweens that were ever alive at once.
    int PoolSize() const { return static_cast<int>(records_.size()); }

private:
    friend class Tween;

    struct Record {
        Ref<Object> target;
        bool hasTarget = false;
        Apply apply;
        Tween::Callback onComplete;
        double elapsed = 0.0;
        float delay = 0.0f;
        float duration = 0.0f;
        engine::Ease ease = engine::Ease::OutQuad;
        std::uint64_t generation = 0;  // unique per tween, so stale handles never match
        std::int64_t createdFrame = 0;
        bool live = false;
        bool started = false;
    };

    Record* Find(std::uint32_t index, std::uint64_t generation);
    const Record* Find(std::uint32_t index, std::uint64_t generation) const;
    std::uint32_t FreeIndex();
    void Step(std::uint32_t index, float dt);
    bool RunApply(std::uint32_t index, float easedT);
    void Finish(std::uint32_t index);
    void Release(Record& record);

    // For Tween handles.
    void SetEase(std::uint32_t index, std::uint64_t generation, engine::Ease ease);
    void SetDelay(std::uint32_t index, std::uint64_t generation, float seconds);
    void SetOnComplete(std::uint32_t index, std::uint64_t generation, Tween::Callback callback);
    void Kill(std::uint32_t index, std::uint64_t generation, bool complete);
    bool IsActive(std::uint32_t index, std::uint64_t generation) const { return Find(index, generation) != nullptr; }

    std::vector<Record> records_;
    std::uint32_t firstFree_ = 0;
    std::uint32_t liveEnd_ = 0;
    std::uint64_t nextGeneration_ = 1;
};

}  // namespace engine
