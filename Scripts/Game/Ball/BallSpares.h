#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tavimo {

// Switched-off copies of the ball template, made when a level starts for the balls its
// droppers will release, so that a release puts a ready ball on the board instead of copying
// the template (over a hundred allocations a ball) in the middle of play. Spares are handed
// out in the order they were made, which is their order among their parent's children: a
// ball switched on takes the place in the frame's walks that a fresh copy would have taken.
class BallSpares {
public:
    // Keeps exactly `count` spares of `prefab` under `parent`: spares of another template
    // are dropped, extra ones destroyed, missing ones made.
    void Prepare(engine::GameObject& prefab, engine::Transform& parent, int count);
    // The next spare of `prefab` still switched off and alive, or nullptr when none is left.
    engine::GameObject* Take(const engine::GameObject& prefab);
    // How many spares of `prefab` are left.
    int Count(const engine::GameObject* prefab) const;

private:
    void DropTaken();
    void DestroyAll();

    std::vector<engine::Ref<engine::GameObject>> spares_;
    std::size_t next_ = 0;
    engine::Ref<engine::GameObject> prefab_;
};

}  // namespace tavimo
