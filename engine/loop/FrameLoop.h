#pragma once
#include <functional>
#include <vector>

#include "engine/loop/HookLists.h"

namespace engine {

class Scene;
class Component;

// One frame of the game, always in the same order:
//  1. time advances by dt × timeScale;
//  2. platform events: asynchronous completions, then this frame's input;
//  3. fixed steps while the accumulator allows (at most Time::maximumFixedStepsPerFrame):
//     FixedUpdate, then the physics step (which dispatches its contact events itself);
//  4. Start for components not yet started, then Update, in hierarchy order;
// Each hook is called only on components whose type overrides it, that are switched on and
// not idle (see HookLists), with the order and timing of a walk of every component.
//  5. routines, then tweens (completion callbacks fire here), then LateUpdate;
//  6. render, if a backend is attached, with the fraction of a fixed step left over;
//  7. objects marked by Destroy are freed.
// Hooks that a module (physics, input, render) attaches are plain functions, so the loop
// does not depend on those modules.
class FrameLoop {
public:
    explicit FrameLoop(Scene& scene);

    void Tick(float dt);
    // How far a picture drawn `aheadSeconds` of game time after the last Tick lies between
    // the last physics step and the next (1 at most: no body is drawn past its last step).
    float StepFraction(double aheadSeconds = 0.0) const;

    std::function<void()> onPlatformEvents;
    std::function<void(float fixedDt)> onPhysicsStep;
    std::function<void(float interpolation)> onRender;

private:
    void AdvanceTime(float dt);
    int CountFixedSteps();
    void RunFixedStep();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void StartAndUpdate(Component& component);
    template <class F>
    void ForEachActive(F&& call);
    template <class F>
    void ForEachCallable(HookLists::Hook hook, F&& call);

    Scene& scene_;
    double accumulator_ = 0.0;
    HookLists hooks_;
};

}  // namespace engine
