#include "Scripts/Game/Ball/BallsGroupSpares.h"

#include <algorithm>

#include "Scripts/Game/Ball/BallsGroup.h"

namespace tavimo {

bool BallsGroupSpares::Usable(const engine::Ref<BallsGroup>& spare, const engine::GameObject& parent) {
    const BallsGroup* group = spare.Get();
    if (!group) return false;
    const engine::GameObject& go = group->GetGameObject();
    return !go.IsDestroyPending() && !go.IsActiveSelf() && go.GetParent() == &parent;
}

void BallsGroupSpares::Prepare(engine::GameObject& parent, int count, int balls) {
    if (parent_ != &parent) {
        // The groups handed out went with the old parent, or stay there.
        parent_ = &parent;
        handedOut_ = 0;
        listRoom_ = 0;
    }
    std::erase_if(spares_, [&parent](const engine::Ref<BallsGroup>& spare) { return !Usable(spare, parent); });
    listRoom_ = std::max(listRoom_, static_cast<std::size_t>(std::max(balls, 0)));
    for (const engine::Ref<BallsGroup>& spare : spares_) spare->Balls.reserve(listRoom_);
    const std::size_t wanted = static_cast<std::size_t>(std::max(count, 0));
    // Room for every group the stock made, should they all come back.
    spares_.reserve(std::max(wanted, spares_.size()) + handedOut_);
    while (spares_.size() < wanted) MakeSpare(parent);
    // One each, should every group out come back while handles to their old selves remain.
    anchors_.reserve(spares_.capacity());
    while (anchors_.size() < spares_.capacity()) anchors_.push_back(std::make_shared<engine::detail::Anchor>());
}

// The name and place of a group a release makes; switched off first, so that it is never
// listed as a level's own group.
void BallsGroupSpares::MakeSpare(engine::GameObject& parent) {
    engine::GameObject& go = parent.CreateChild("BallsGroup");
    go.SetActive(false);
    BallsGroup& group = go.AddComponent<BallsGroup>();
    group.FromSpares = true;
    group.Balls.reserve(listRoom_);
    spares_.emplace_back(&group);
}

BallsGroup* BallsGroupSpares::Take(const engine::GameObject& parent) {
    while (!spares_.empty()) {
        const engine::Ref<BallsGroup> spare = std::move(spares_.back());
        spares_.pop_back();
        if (!Usable(spare, parent)) continue;
        spare->GetGameObject().SetActive(true);
        ++handedOut_;
        return spare.Get();
    }
    return nullptr;
}

bool BallsGroupSpares::TakesBack(const BallsGroup& group) {
    return group.FromSpares && !group.GetGameObject().IsDestroyPending();
}

bool BallsGroupSpares::GiveBack(BallsGroup& group) {
    if (!TakesBack(group)) return false;
    std::shared_ptr<engine::detail::Anchor>& anchor = FreeAnchor();
    anchor = group.Renew(std::move(anchor));
    group.Balls.clear();
    group.ConnectedCheck = 0;
    group.ConnectedCount = -1;
    group.GetGameObject().SetActive(false);
    if (handedOut_ > 0) --handedOut_;
    spares_.emplace_back(&group);
    return true;
}

// An old identity is free again once no handle holds it: only this list does.
std::shared_ptr<engine::detail::Anchor>& BallsGroupSpares::FreeAnchor() {
    for (std::shared_ptr<engine::detail::Anchor>& anchor : anchors_)
        if (anchor.use_count() == 1) return anchor;
    return anchors_.emplace_back(std::make_shared<engine::detail::Anchor>());
}

int BallsGroupSpares::Count(const engine::GameObject& parent) const {
    return static_cast<int>(
        std::count_if(spares_.begin(), spares_.end(), [&parent](const auto& spare) { return Usable(spare, parent); }));
}

}  // namespace tavimo
