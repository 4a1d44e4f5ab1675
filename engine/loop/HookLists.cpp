#include "engine/loop/HookLists.h"

#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr Component::Hook kHookBits[HookLists::kHookCount] = {Component::kFixedUpdate, Component::kUpdate,
                                                              Component::kLateUpdate};

// A list that had to grow gets room for twice what it holds: a dropper's release, a split or
// a tray slot switched on in play then lists its components without growing it again.
void KeepRoom(std::vector<Component*>& list, std::size_t roomBefore) {
    if (list.capacity() != roomBefore) list.reserve(2 * list.size());
}

}  // namespace

void HookLists::Refresh(const Scene& scene) {
    const bool structureChanged = !built_ || builtVersion_ != scene.GetStructureVersion();
    if (structureChanged) BuildFromHierarchy(scene);
    if (!structureChanged && sortedHookState_ == scene.GetHookStateVersion()) return;
    SortOutCallable();
    sortedHookState_ = scene.GetHookStateVersion();
}

void HookLists::BuildFromHierarchy(const Scene& scene) {
    all_.clear();
    for (List& list : lists_) list.withHook.clear();
    const std::size_t roomBefore = all_.capacity();
    std::array<std::size_t, kHookCount> hookRoomBefore{};
    for (int hook = 0; hook < kHookCount; ++hook) hookRoomBefore[hook] = lists_[hook].withHook.capacity();
    scene.CollectActiveComponents(all_);
    for (Component* c : all_)
        for (int hook = 0; hook < kHookCount; ++hook)
            if (c->HasHook(kHookBits[hook])) lists_[hook].withHook.push_back(c);
    KeepRoom(all_, roomBefore);
    for (int hook = 0; hook < kHookCount; ++hook) KeepRoom(lists_[hook].withHook, hookRoomBefore[hook]);
    builtVersion_ = scene.GetStructureVersion();
    built_ = true;
}

// Room for every component with the hook is kept, as much as the list of them holds, so
// sorting out allocates only when that list itself had to grow, not each time it gains one.
void HookLists::SortOutCallable() {
    for (List& list : lists_) {
        list.callable.clear();
        list.callable.reserve(list.withHook.capacity());
        for (std::uint32_t i = 0; i < list.withHook.size(); ++i) {
            const Component& c = *list.withHook[i];
            if (!c.IsIdle() && c.IsActiveAndEnabled()) list.callable.push_back(i);
        }
    }
}

}  // namespace engine
