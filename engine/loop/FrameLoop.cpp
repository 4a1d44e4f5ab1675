#include "engine/loop/FrameLoop.h"

#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {
namespace {

// Marks the scene as walked for the duration of a phase, even if a hook throws.
class WalkGuard {
public:
    explicit WalkGuard(Scene& scene) : scene_(scene) { scene_.SetWalking(true); }
    ~WalkGuard() { scene_.SetWalking(false); }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    Scene& scene_;
};

// A component met in a walk gets its hook only if it is still active and enabled: an
// earlier hook of the same walk may have switched it off or destroyed it.
bool StillActive(const Component& c) { return !c.IsDestroyPending() && c.IsActiveAndEnabled(); }

}  // namespace

FrameLoop::FrameLoop(Scene& scene) : scene_(scene) {}

template <class F>
void FrameLoop::ForEachActive(F&& call) {
    hooks_.Refresh(scene_);
    WalkGuard guard(scene_);
    for (Component* c : hooks_.All())
        if (StillActive(*c)) call(*c);
}

// Meets only the components that were callable when the walk began. One that a hook of this
// walk switches on or wakes must still be called in it when it comes later in the order, as
// in a walk of every component: from the first such hook on, the walk goes on over every
// component with the hook, from the caller's place.
template <class F>
void FrameLoop::ForEachCallable(HookLists::Hook hook, F&& call) {
    hooks_.Refresh(scene_);
    WalkGuard guard(scene_);
    const std::vector<Component*>& withHook = hooks_.WithHook(hook);
    const std::uint64_t wakes = scene_.GetWakeCount();
    for (const std::uint32_t at : hooks_.Callable(hook)) {
        if (StillActive(*withHook[at])) call(*withHook[at]);
        if (scene_.GetWakeCount() == wakes) continue;
        for (std::size_t i = at + 1; i < withHook.size(); ++i)
            if (StillActive(*withHook[i])) call(*withHook[i]);
        return;
    }
}

void FrameLoop::Tick(float dt) {
    AdvanceTime(dt);
    MainThreadDispatcher::Pump();
    if (onPlatformEvents) onPlatformEvents();

    const int steps = CountFixedSteps();
    for (int i = 0; i < steps; ++i) RunFixedStep();

    RunStartAndUpdate();
    scene_.Routines().ResumeAll();
    scene_.Tweens().Advance(Time::deltaTime);
    RunLateUpdate();

    if (onRender) onRender(StepFraction());
    scene_.FlushDestroys();
}

float FrameLoop::StepFraction(double aheadSeconds) const {
    const double fraction = (accumulator_ + aheadSeconds) / Time::fixedDeltaTime;
    return static_cast<float>(fraction < 1.0 ? fraction : 1.0);
}

void FrameLoop::AdvanceTime(float dt) {
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::timeAsDouble += Time::deltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::frameCount += 1;
}

// Time that the capped number of steps cannot cover is dropped rather than carried, so a
// long stall does not make every later frame run the maximum.
int FrameLoop::CountFixedSteps() {
    if (Time::fixedStepsRestart) accumulator_ = 0.0;
    Time::fixedStepsRestart = false;
    accumulator_ += Time::deltaTime;
    int steps = 0;
    const double step = Time::fixedDeltaTime;
    // A small tolerance keeps 0.02 s frames from missing a step to rounding.
    while (accumulator_ + 1e-9 >= step && steps < Time::maximumFixedStepsPerFrame) {
        accumulator_ -= step;
        ++steps;
    }
    if (accumulator_ >= step) accumulator_ = 0.0;
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

void FrameLoop::RunFixedStep() {
    const float frameDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    ForEachCallable(HookLists::kFixedUpdate, [](Component& c) {
        if (!c.IsIdle()) c.FixedUpdate();
    });
    if (onPhysicsStep) onPhysicsStep(Time::fixedDeltaTime);
    Time::deltaTime = frameDelta;
}

// Components that a Start made are started in the Update walk, before their Update, as
// the walk of every component meets them; without any waiting the walk needs only those
// with an Update.
void FrameLoop::RunStartAndUpdate() {
    if (scene_.GetPendingStartCount() > 0) ForEachActive([this](Component& c) { scene_.StartComponent(c); });
    const auto startAndUpdate = [this](Component& c) { StartAndUpdate(c); };
    if (scene_.GetPendingStartCount() > 0)
        ForEachActive(startAndUpdate);
    else
        ForEachCallable(HookLists::kUpdate, startAndUpdate);
}

// Only a Start run here can have switched the component off since the walk checked it. An
// idle component still starts: idleness spares its per-frame hooks only.
void FrameLoop::StartAndUpdate(Component& c) {
    if (!c.HasStarted()) {
        scene_.StartComponent(c);
        if (!c.IsActiveAndEnabled()) return;
    }
    if (!c.IsIdle()) c.Update();
}

void FrameLoop::RunLateUpdate() {
    ForEachCallable(HookLists::kLateUpdate, [](Component& c) {
        if (!c.IsIdle()) c.LateUpdate();
    });
}

}  // namespace engine
