/*
 * Keeps a list of inactive copies and a cursor, next_, that Take moves forward. Entries before the
 * cursor have been handed out or skipped; Prepare drops them from the list without destroying
 * them, then trims or refills what is left.
 */
#include "Scripts/Game/Ball/BallSpares.h"

#include "engine/core/Instantiate.h"

namespace tavimo {
namespace {

// A spare may have been switched on or destroyed elsewhere since it was made.
bool Usable(const engine::Ref<engine::GameObject>& spare) {
    const engine::GameObject* go = spare.Get();
    return go && !go->IsDestroyPending() && !go->IsActiveSelf();
}

}  // namespace

void BallSpares::Prepare(engine::GameObject& prefab, engine::Transform& parent, int count) {
    if (prefab_ != &prefab) DestroyAll();
    prefab_ = &prefab;
    // Must precede the filter: next_ is a position in the list, and removing entries first would
    // shift it.
    DropTaken();
    std::erase_if(spares_, [](const engine::Ref<engine::GameObject>& spare) { return !Usable(spare); });
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    // Trimming from the back keeps the remaining order.
    while (spares_.size() > wanted) {
        engine::Destroy(spares_.back().Get());
        spares_.pop_back();
    }
    spares_.reserve(wanted);
    while (spares_.size() < wanted) spares_.emplace_back(&engine::InstantiateInactive(prefab, &parent));
}

engine::GameObject* BallSpares::Take(const engine::GameObject& prefab) {
    if (prefab_ != &prefab) return nullptr;
    while (next_ < spares_.size()) {
        const engine::Ref<engine::GameObject>& spare = spares_[next_++];
        if (Usable(spare)) return spare.Get();
    }
    return nullptr;
}

int BallSpares::Count(const engine::GameObject* prefab) const {
    if (!prefab || prefab_ != prefab) return 0;
    int usable = 0;
    for (std::size_t i = next_; i < spares_.size(); ++i) usable += Usable(spares_[i]) ? 1 : 0;
    return usable;
}

void BallSpares::DropTaken() {
    spares_.erase(spares_.begin(), spares_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
}

void BallSpares::DestroyAll() {
    DropTaken();
    for (const engine::Ref<engine::GameObject>& spare : spares_)
        if (Usable(spare)) engine::Destroy(spare.Get());
    spares_.clear();
}

}  // namespace tavimo
