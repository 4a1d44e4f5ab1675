#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/loop/Time.h"

namespace engine {
namespace {
// Frame steps are floats, and 0.02 is a hair under its decimal value: without this slack a
// 0.5 s tween at 50 frames a second would end one frame late.
constexpr double kSlack = 1e-6;
}  // namespace

Tween TweenManager::Create(Object* target, float duration, Apply apply) {
    const std::uint32_t index = FreeIndex();
    Record& r = records_[index];
    r = Record{};
    r.target = Ref<Object>(target);
    r.hasTarget = target != nullptr;
    r.apply = std::move(apply);
    r.duration = std::max(duration, 0.0f);
    r.generation = nextGeneration_++;
    r.createdFrame = Time::frameCount;
    r.live = true;
    liveEnd_ = std::max(liveEnd_, index + 1);
    return Tween(this, index, r.generation);
}

// The lowest free record, as ever: the pass goes by record, so which record a tween takes
// decides its turn in the frame. No record below firstFree_ is free.
std::uint32_t TweenManager::FreeIndex() {
    std::uint32_t i = firstFree_;
    while (i < records_.size() && records_[i].live) ++i;
    if (i == records_.size()) records_.emplace_back();
    firstFree_ = i + 1;
    return i;
}

// Tweens created meanwhile, even in a record freed earlier in this pass, carry this frame's
// number and wait for the next. No record at or past liveEnd_ is live, so a board without
// tweens costs nothing here however many its pool once held.
void TweenManager::Advance(float dt) {
    for (std::uint32_t i = 0; i < liveEnd_; ++i) {
        const Record& r = records_[i];
        if (r.live && r.createdFrame != Time::frameCount) Step(i, dt);
    }
    while (liveEnd_ > 0 && !records_[liveEnd_ - 1].live) --liveEnd_;
}

void TweenManager::Step(std::uint32_t index, float dt) {
    Record& r = records_[index];
    r.elapsed += dt;
    if (r.elapsed + kSlack < r.delay) return;
    const double run = r.elapsed - r.delay;
    if (run + kSlack >= r.duration) {
        if (RunApply(index, 1.0f)) Finish(index);
        return;
    }
    RunApply(index, EvaluateEase(r.ease, static_cast<float>(run / r.duration)));
}

// The step runs from a local: it may create tweens (so the pool may move) or kill its own
// tween. Returns whether the tween is still alive afterwards.
bool TweenManager::RunApply(std::uint32_t index, float easedT) {
    Record& r = records_[index];
    if (r.hasTarget && !r.target) {
        Release(r);
        return false;
    }
    const std::uint64_t generation = r.generation;
    const bool first = !r.started;
    r.started = true;
    Apply apply = std::move(r.apply);
    if (apply) apply(easedT, first);
    Record* after = Find(index, generation);
    if (!after) return false;
    after->apply = std::move(apply);
    return true;
}

// The record is free before the callback runs, so the callback sees a stale handle and a
// tween it starts can take the same record.
void TweenManager::Finish(std::uint32_t index) {
    Record& r = records_[index];
    Tween::Callback callback = std::move(r.onComplete);
    Release(r);
    if (callback) callback();
}

void TweenManager::Release(Record& record) {
    firstFree_ = std::min(firstFree_, static_cast<std::uint32_t>(&record - records_.data()));
    record.live = false;
    record.target.Reset();
    record.apply = nullptr;
    record.onComplete = nullptr;
}

void TweenManager::Kill(std::uint32_t index, std::uint64_t generation, bool complete) {
    if (!Find(index, generation)) return;
    if (!complete) {
        Release(records_[index]);
        return;
    }
    if (RunApply(index, 1.0f)) Finish(index);
}

void TweenManager::KillAll(bool complete) {
    const std::uint64_t existing = nextGeneration_;
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        if (r.live && r.generation < existing) Kill(i, r.generation, complete);
    }
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const Record& r) { return r.live; }));
}

TweenManager::Record* TweenManager::Find(std::uint32_t index, std::uint64_t generation) {
    return const_cast<Record*>(std::as_const(*this).Find(index, generation));
}

const TweenManager::Record* TweenManager::Find(std::uint32_t index, std::uint64_t generation) const {
    if (index >= records_.size()) return nullptr;
    const Record& r = records_[index];
    return r.live && r.generation == generation ? &r : nullptr;
}

void TweenManager::SetEase(std::uint32_t index, std::uint64_t generation, engine::Ease ease) {
    if (Record* r = Find(index, generation)) r->ease = ease;
}

void TweenManager::SetDelay(std::uint32_t index, std::uint64_t generation, float seconds) {
    if (Record* r = Find(index, generation)) r->delay = std::max(seconds, 0.0f);
}

void TweenManager::SetOnComplete(std::uint32_t index, std::uint64_t generation, Tween::Callback callback) {
    if (Record* r = Find(index, generation)) r->onComplete = std::move(callback);
}

}  // namespace engine
