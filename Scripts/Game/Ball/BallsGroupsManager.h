#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Framework/QuelmSingleton.h"
#include "engine/core/Ref.h"

namespace tavimo {

class Ball;
class BallsGroup;

// Keeps the groups true to the board: every frame a speed split, a distance split and at
// most one merge. The passes reuse the lists made with the manager, so a frame in which no
// group changes allocates nothing.
class BallsGroupsManager : public QuelmSingleton<BallsGroupsManager> {
public:
    std::vector<engine::Ref<BallsGroup>> BallsGroups;
    std::vector<engine::Ref<BallsGroup>> CachedNewGroups;
    std::vector<Ball*> CachedKinematicBalls;
    std::vector<Ball*> CachedStoppedBalls;
    std::vector<std::vector<Ball*>> CachedSplitBalls;
    std::vector<Ball*> CacheConnectedBalls;

    void SetUp(const std::vector<BallsGroup*>& ballsGroups);
    void AddGroup(BallsGroup* ballsGroup);
    BallsGroup* SpawnNewBallsGroup(bool addToList);
    const std::vector<engine::Ref<BallsGroup>>& GetBallsGroups() const { return BallsGroups; }

    void Update() override;
    void TryAndSplitGroups_Speed();
    void TryAndSplitGroups_Dist();
    void TryAndMergeGroups();

    bool ShouldCheckForSplit(const BallsGroup& ballsGroup) const;
    bool AreBallsConnected(const std::vector<engine::Ref<Ball>>& balls);
    const std::vector<std::vector<Ball*>>& SplitBallsConnected(const std::vector<engine::Ref<Ball>>& balls);
    // The new groups, in part order; empty (and nothing changed) with fewer than two parts.
    std::vector<BallsGroup*> SplitAndFormNewGroups(BallsGroup& ballsGroup, const std::vector<std::vector<Ball*>>& splits);
    static bool EligibleForMerge(const Ball& ball);
    static bool AreConnected(const Ball& ball1, const Ball& ball2);

private:
    // What the merge pass reads of each registry ball, read once per pass: nothing moves
    // during it, and the pair scan is quadratic.
    struct MergeCandidate {
        glm::vec3 position{0.0f};
        bool eligible = false;
    };

    void ReadMergeCandidates(const std::vector<engine::Ref<Ball>>& balls);
    bool SortFrozenFromStill(const BallsGroup& ballsGroup);
    void StageNewGroups(const std::vector<BallsGroup*>& groups);
    void CommitNewGroups();
    static bool Merge(BallsGroup* into, BallsGroup* from);
    static bool WithinTouch(const glm::vec3& a, const glm::vec3& b);

    std::vector<MergeCandidate> mergeCandidates_;
};

}  // namespace tavimo
