#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Scene;

// The components of active objects in hierarchy order, and the ones among them that
// override each per-frame hook. Built from the hierarchy only when its structure changed
// since the last build, so a frame in which nothing is added, removed or switched walks no
// tree and allocates nothing.
class HookLists {
public:
    // Brings the lists up to date with the scene; pointers stay valid until the next call
    // (nothing is freed while the frame loop walks).
    void Refresh(const Scene& scene);

    const std::vector<Component*>& All() const { return all_; }
    const std::vector<Component*>& FixedUpdate() const { return fixedUpdate_; }
    const std::vector<Component*>& Update() const { return update_; }
    const std::vector<Component*>& LateUpdate() const { return lateUpdate_; }

private:
    std::vector<Component*> all_;
    std::vector<Component*> fixedUpdate_;
    std::vector<Component*> update_;
    std::vector<Component*> lateUpdate_;
    std::uint64_t builtVersion_ = 0;
    bool built_ = false;
};

}  // namespace engine
