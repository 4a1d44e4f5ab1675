#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Scene;

// The components of active objects in hierarchy order, the ones among them that override
// each per-frame hook, and of those the ones a walk has to call: switched on and not idle.
// The hook lists are built from the hierarchy only when its structure changed since the last
// build, the callable ones only when a component was switched on or off, went idle or woke;
// so a frame in which nothing of the kind happens walks no tree, meets no resting ball and
// allocates nothing. An object switched off is no change of structure: its components stay
// listed, and whoever walks the lists skips those no longer active (the frame loop checks
// every component before its hook).
class HookLists {
public:
    enum Hook : std::uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kHookCount };

    // Brings the lists up to date with the scene; pointers stay valid until the next call
    // (nothing is freed while the frame loop walks).
    void Refresh(const Scene& scene);

    // Every component of an object active at the last build, in hierarchy order.
    const std::vector<Component*>& All() const { return all_; }
    // Every component of an active object whose type overrides the hook.
    const std::vector<Component*>& WithHook(Hook hook) const { return lists_[hook].withHook; }
    // The places in WithHook(hook) of those enabled and not idle at the last refresh.
    const std::vector<std::uint32_t>& Callable(Hook hook) const { return lists_[hook].callable; }

private:
    struct List {
        std::vector<Component*> withHook;
        std::vector<std::uint32_t> callable;
    };

    void BuildFromHierarchy(const Scene& scene);
    void SortOutCallable();

    std::vector<Component*> all_;
    std::array<List, kHookCount> lists_;
    std::uint64_t builtVersion_ = 0;
    std::uint64_t sortedHookState_ = 0;
    bool built_ = false;
};

}  // namespace engine
