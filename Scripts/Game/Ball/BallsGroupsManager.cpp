#include "Scripts/Game/Ball/BallsGroupsManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "engine/core/GameObject.h"

// Every pass walks the lists by index and changes none of them while walking: new groups
// are staged in CachedNewGroups, and the merge pass ends at its one merge. A destroyed
// group (one absorbed by a merge) reads as empty. A destroyed ball still listed by a group
// keeps the splits off that group and is passed over by the merge.

namespace tavimo {
namespace {

// Only read for balls that still have a body.
float SpeedOf(const Ball& ball) {
    const engine::Rigidbody2D* rb = ball.GetCurRb();
    return rb ? glm::length(rb->GetVelocity()) : 0.0f;
}

bool Holds(const std::vector<Ball*>& balls, const Ball* ball) {
    return std::find(balls.begin(), balls.end(), ball) != balls.end();
}

}  // namespace

void BallsGroupsManager::SetUp(const std::vector<BallsGroup*>& ballsGroups) {
    BallsGroups.clear();
    for (BallsGroup* group : ballsGroups) BallsGroups.emplace_back(group);
}

void BallsGroupsManager::AddGroup(BallsGroup* ballsGroup) { BallsGroups.emplace_back(ballsGroup); }

BallsGroup* BallsGroupsManager::SpawnNewBallsGroup(bool addToList) {
    // Groups belong to the level so that they go with it; without a level the manager holds them.
    Level* level = LevelSetup::Instance().GetCurLvl();
    engine::GameObject& parent = level ? level->GetGameObject() : GetGameObject();
    BallsGroup& group = parent.CreateChild("BallsGroup").AddComponent<BallsGroup>();
    if (addToList) AddGroup(&group);
    return &group;
}

void BallsGroupsManager::Update() {
    TryAndSplitGroups_Speed();
    TryAndSplitGroups_Dist();
    TryAndMergeGroups();
}

void BallsGroupsManager::TryAndSplitGroups_Speed() {
    CachedNewGroups.clear();
    for (std::size_t g = 0; g < BallsGroups.size(); ++g) {
        BallsGroup* group = BallsGroups[g].Get();
        if (!group || !SortFrozenFromStill(*group)) continue;
        CachedSplitBalls.resize(2);
        CachedSplitBalls[0].assign(CachedKinematicBalls.begin(), CachedKinematicBalls.end());
        CachedSplitBalls[1].assign(CachedStoppedBalls.begin(), CachedStoppedBalls.end());
        StageNewGroups(SplitAndFormNewGroups(*group, CachedSplitBalls));
    }
    CommitNewGroups();
}

// Fills the frozen and the still balls of the group; true when the group is all frozen or
// still, with at least one of each. A ball at the threshold or faster leaves it whole.
bool BallsGroupsManager::SortFrozenFromStill(const BallsGroup& ballsGroup) {
    CachedKinematicBalls.clear();
    CachedStoppedBalls.clear();
    for (const engine::Ref<Ball>& ref : ballsGroup.Balls) {
        Ball* ball = ref.Get();
        if (!ball) return false;
        if (ball->GetIsKinematic())
            CachedKinematicBalls.push_back(ball);
        else if (SpeedOf(*ball) < Constants::BallVelocityThreshold)
            CachedStoppedBalls.push_back(ball);
        else
            return false;
    }
    return !CachedKinematicBalls.empty() && !CachedStoppedBalls.empty();
}

void BallsGroupsManager::TryAndSplitGroups_Dist() {
    CachedNewGroups.clear();
    for (std::size_t g = 0; g < BallsGroups.size(); ++g) {
        BallsGroup* group = BallsGroups[g].Get();
        if (!group || !ShouldCheckForSplit(*group) || AreBallsConnected(group->Balls)) continue;
        StageNewGroups(SplitAndFormNewGroups(*group, SplitBallsConnected(group->Balls)));
    }
    CommitNewGroups();
}

void BallsGroupsManager::StageNewGroups(const std::vector<BallsGroup*>& groups) {
    for (BallsGroup* group : groups) CachedNewGroups.emplace_back(group);
}

void BallsGroupsManager::CommitNewGroups() {
    for (const engine::Ref<BallsGroup>& group : CachedNewGroups) BallsGroups.push_back(group);
    CachedNewGroups.clear();
}

bool BallsGroupsManager::ShouldCheckForSplit(const BallsGroup& ballsGroup) const {
    for (const engine::Ref<Ball>& ref : ballsGroup.Balls) {
        const Ball* ball = ref.Get();
        if (!ball || ball->IsSpawning()) return false;
        if (ball->GetIsKinematic()) continue;
        if (SpeedOf(*ball) > Constants::BallVelocityThreshold) return false;
    }
    return true;
}

bool BallsGroupsManager::AreBallsConnected(const std::vector<engine::Ref<Ball>>& balls) {
    if (balls.empty()) return true;
    CacheConnectedBalls.clear();
    CacheConnectedBalls.push_back(balls[0].Get());
    for (std::size_t i = 0; i < CacheConnectedBalls.size(); ++i) {
        const Ball& a = *CacheConnectedBalls[i];
        for (const engine::Ref<Ball>& ref : balls) {
            Ball* b = ref.Get();
            if (!Holds(CacheConnectedBalls, b) && AreConnected(a, *b)) CacheConnectedBalls.push_back(b);
        }
    }
    return CacheConnectedBalls.size() == balls.size();
}

const std::vector<std::vector<Ball*>>& BallsGroupsManager::SplitBallsConnected(
    const std::vector<engine::Ref<Ball>>& balls) {
    CachedSplitBalls.clear();
    std::vector<Ball*> rest;
    rest.reserve(balls.size());
    for (const engine::Ref<Ball>& ref : balls) rest.push_back(ref.Get());
    while (!rest.empty()) {
        std::vector<Ball*>& cluster = CachedSplitBalls.emplace_back(1, rest.front());
        for (std::size_t i = 0; i < cluster.size(); ++i) {
            const Ball& a = *cluster[i];
            for (Ball* b : rest)
                if (!Holds(cluster, b) && AreConnected(a, *b)) cluster.push_back(b);
            std::erase_if(rest, [&cluster](Ball* b) { return Holds(cluster, b); });
        }
    }
    return CachedSplitBalls;
}

std::vector<BallsGroup*> BallsGroupsManager::SplitAndFormNewGroups(BallsGroup& ballsGroup,
                                                                   const std::vector<std::vector<Ball*>>& splits) {
    std::vector<BallsGroup*> formed;
    if (splits.size() < 2) return formed;
    // The first part stays; its balls already name this group.
    ballsGroup.Balls.assign(splits[0].begin(), splits[0].end());
    for (std::size_t part = 1; part < splits.size(); ++part) {
        BallsGroup* group = SpawnNewBallsGroup(false);
        for (Ball* ball : splits[part]) {
            group->Balls.emplace_back(ball);
            ball->SetCurBallsGroup(group);
        }
        formed.push_back(group);
    }
    return formed;
}

bool BallsGroupsManager::EligibleForMerge(const Ball& ball) {
    if (ball.IsSpawning() || ball.GetIsKinematic()) return false;
    return SpeedOf(ball) <= Constants::BallVelocityThreshold;
}

bool BallsGroupsManager::AreConnected(const Ball& ball1, const Ball& ball2) {
    return WithinTouch(ball1.GetTransform().GetPosition(), ball2.GetTransform().GetPosition());
}

bool BallsGroupsManager::WithinTouch(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(a, b) <= Constants::BallsConnectThreshold;
}

void BallsGroupsManager::TryAndMergeGroups() {
    const std::vector<engine::Ref<Ball>>& all = BallsManager::Instance().GetBalls();
    ReadMergeCandidates(all);
    for (std::size_t g = 0; g < BallsGroups.size(); ++g) {
        const BallsGroup* group = BallsGroups[g].Get();
        if (!group) continue;
        for (std::size_t i = 0; i < group->Balls.size(); ++i) {
            const Ball* a = group->Balls[i].Get();
            if (!a || !EligibleForMerge(*a)) continue;
            const glm::vec3 at = a->GetTransform().GetPosition();
            for (std::size_t j = 0; j < all.size(); ++j) {
                const MergeCandidate& b = mergeCandidates_[j];
                if (!b.eligible || !WithinTouch(at, b.position) || group->Contains(all[j].Get())) continue;
                if (Merge(a->GetCurBallsGroup(), all[j]->GetCurBallsGroup())) return;
            }
        }
    }
}

void BallsGroupsManager::ReadMergeCandidates(const std::vector<engine::Ref<Ball>>& balls) {
    mergeCandidates_.resize(balls.size());
    for (std::size_t j = 0; j < balls.size(); ++j) {
        const Ball* ball = balls[j].Get();
        MergeCandidate& c = mergeCandidates_[j];
        c.eligible = ball && EligibleForMerge(*ball);
        if (c.eligible) c.position = ball->GetTransform().GetPosition();
    }
}

// GA absorbs GB, whose object goes; GB stays listed, empty. A pair without two distinct
// groups (a ball no group lists, or one listed twice by the level) is no merge: absorbing a
// group into itself would empty it.
bool BallsGroupsManager::Merge(BallsGroup* into, BallsGroup* from) {
    if (!into || !from || into == from) return false;
    for (const engine::Ref<Ball>& ref : from->Balls) {
        into->Balls.push_back(ref);
        if (Ball* ball = ref.Get()) ball->SetCurBallsGroup(into);
    }
    from->Balls.clear();
    engine::Destroy(from->GetGameObject());
    return true;
}

}  // namespace tavimo
