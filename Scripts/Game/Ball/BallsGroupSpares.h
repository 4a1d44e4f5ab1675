#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tavimo {

class BallsGroup;

// Switched-off group objects made when a level starts, so that a release or a split puts a
// ready group on the board instead of making an object (a handful of allocations) in the
// middle of play, and a group absorbed by a merge comes back here instead of being freed.
// A group taken back gets a new identity: handles to it read as empty, as they would had it
// been destroyed, so no holder can mistake the next group made of it for the old one. Every
// group's list has room for all the level's balls, so a merge never grows it.
class BallsGroupSpares {
public:
    // Keeps at least `count` spares under `parent`, and room for `balls` in each one's list.
    void Prepare(engine::GameObject& parent, int count, int balls);
    // A spare under `parent`, switched on, or nullptr when none is left.
    BallsGroup* Take(const engine::GameObject& parent);
    // Whether `group` is one a stock made, and alive.
    static bool TakesBack(const BallsGroup& group);
    // Takes back such a group: emptied and switched off, as a fresh spare, with a new
    // identity. False (and nothing done) for any other group.
    bool GiveBack(BallsGroup& group);
    // How many spares under `parent` are left.
    int Count(const engine::GameObject& parent) const;

private:
    static bool Usable(const engine::Ref<BallsGroup>& spare, const engine::GameObject& parent);
    void MakeSpare(engine::GameObject& parent);
    // An identity no object owns and no handle holds, made now if none is.
    std::shared_ptr<engine::detail::Anchor>& FreeAnchor();

    std::vector<engine::Ref<BallsGroup>> spares_;
    std::vector<std::shared_ptr<engine::detail::Anchor>> anchors_;  // identities to give groups taken back
    engine::Ref<engine::GameObject> parent_;
    std::size_t handedOut_ = 0;  // taken and not given back
    std::size_t listRoom_ = 0;
};

}  // namespace tavimo
