#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Ball/BallsGroupSpares.h"
#include "Scripts/Game/Ball/BallsPassTable.h"
#include "Scripts/Game/Ball/BodiesMotion.h"
#include "engine/core/Ref.h"

namespace tavimo {

class Ball;
class BallsGroup;

// Keeps the groups true to the board: every frame a speed split, a distance split and at
// most one merge. The passes reuse the lists made with the manager, so a frame in which no
// group changes allocates nothing. What they read of the balls is read once a frame into a
// table with a neighbour grid, so each pass is linear in the balls, and a group found
// connected is not searched again while the links that joined it still touch.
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
    // Readies, for a level that can hold `balls` balls, as many spare groups (a release or a
    // split takes one, a merge gives one back, and every group holds a ball of its own) and
    // room for all of them in every group's list and in the passes' own lists, so that play
    // allocates nothing here.
    void PrepareSpares(int balls);
    int GetSpareCt() { return spares_.Count(GroupsParent()); }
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
    const std::vector<BallsGroup*>& SplitAndFormNewGroups(BallsGroup& ballsGroup,
                                                          const std::vector<std::vector<Ball*>>& splits);
    static bool EligibleForMerge(const Ball& ball);
    static bool AreConnected(const Ball& ball1, const Ball& ball2);

private:
    void ReadBalls();
    void SplitBySpeed();
    void SplitByDistance();
    bool MergeFirstTouching();
    bool SortFrozenFromStill(const BallsGroup& ballsGroup);
    bool RestingForSplit(const BallsGroup& ballsGroup);
    bool StillConnected(const BallsGroup& ballsGroup);
    void RememberConnected(BallsGroup& ballsGroup);
    // Marks the rows of `balls` with a fresh mark and their list index; returns the mark.
    std::uint32_t MarkMembers(const std::vector<engine::Ref<Ball>>& balls);
    // Appends to `into` the member rows (marked `member`) near `row` and connected to it, in
    // list order, and marks them `taken`.
    void TakeConnected(int row, std::uint32_t member, std::uint32_t taken, std::vector<Ball*>& into,
                       bool inListOrder = true);
    bool OneGroupNamedByTheEligible();
    bool MergeWithNearest(int row, std::uint32_t member);
    void StageNewGroups(const std::vector<BallsGroup*>& groups);
    void CommitNewGroups();
    void ListGroup(const engine::Ref<BallsGroup>& group);
    bool Merge(BallsGroup* into, BallsGroup* from);
    void Retire(BallsGroup& absorbed);
    engine::GameObject& GroupsParent();
    void ReserveLists(std::size_t balls);
    // CachedSplitBalls emptied, its lists kept for the next split; a list that keeps its room.
    void ClearSplitLists();
    std::vector<Ball*>& NewSplitList();
    static bool WithinTouch(const glm::vec3& a, const glm::vec3& b);

    // Everything the three passes read: every registry ball's place, speed and state, and
    // every group's list with its balls' groups. While it reads the same as in a frame whose
    // passes changed nothing, this frame's would change nothing either.
    struct PassInput {
        const void* item = nullptr;
        const void* group = nullptr;
        glm::vec3 position{0.0f};
        float speed = 0.0f;  // squared, for a ball; the limit, for the settings
        std::uint32_t stamp = 0;  // of the ball's transform: while it stays, so does the position
        std::uint8_t state = 0;
        friend bool operator==(const PassInput&, const PassInput&) = default;
    };

    void ReadPassInputs();
    PassInput InputOf(int row);
    static PassInput InputOf(const BallsPassTable::Row& row);
    static std::uint8_t StateOf(bool frozen, bool spawning);
    // The same as `quiet` but for the speed, and the position told by the stamp alone: enough
    // while no body has moved or changed speed since.
    static bool StillReadsAs(const PassInput& quiet, const Ball& ball);
    static PassInput SettingsInput();
    static PassInput GroupInput(const BallsGroup* group);
    // Whether the balls and groups read, right now, as quietInputs_ holds them: the same
    // reads as ReadPassInputs, compared as they are made, without building the table.
    bool ReadsAsQuiet(bool still);
    bool AllBallsStill();
    void RememberQuiet();
    std::uint32_t quietChecks_ = 0;

    BallsGroupSpares spares_;
    std::vector<BallsGroup*> formedGroups_;              // what SplitAndFormNewGroups returns
    std::vector<std::vector<Ball*>> spareSplitLists_;    // CachedSplitBalls' lists not in use
    BallsPassTable table_;
    std::vector<PassInput> passInputs_;
    std::vector<PassInput> quietInputs_;  // of the last frame whose passes changed nothing
    bool quiet_ = false;                  // the last frame's passes changed nothing
    std::uint64_t groupsListed_ = 0;      // groups added to the list, ever
    BodiesMotion quietMotion_;            // when quietInputs_ were last found true
    bool tableRead_ = false;   // inside Update, after the one read of the frame
    std::vector<int> near_;    // rows found around one ball
    std::uint32_t connectedChecks_ = 0;  // every group found connected gets a new number
    std::vector<int> connectedVia_;      // for each of CacheConnectedBalls, the one it was reached from
};

}  // namespace tavimo
