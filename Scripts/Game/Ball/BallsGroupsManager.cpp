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

// Room in the list of groups, per ball of the level, for the groups releases and splits will
// add: a level lists one group per release, and a group splits only when its balls have
// come apart, which takes them more moves to come together again. Should it fill up, the
// groups gone from it make way.
constexpr std::size_t kGroupsListedPerBall = 4;

// Only read for balls that still have a body.
float SpeedOf(const Ball& ball) {
    const engine::Rigidbody2D* rb = ball.GetCurRb();
    return rb ? glm::length(rb->GetVelocity()) : 0.0f;
}

}  // namespace

void BallsGroupsManager::SetUp(const std::vector<BallsGroup*>& ballsGroups) {
    BallsGroups.clear();
    for (BallsGroup* group : ballsGroups) BallsGroups.emplace_back(group);
}

void BallsGroupsManager::AddGroup(BallsGroup* ballsGroup) { ListGroup(ballsGroup); }

// A gone group is passed over by every pass and by the tray alike, so a full list lets its
// gone groups go, the others keeping their order, rather than growing in play.
void BallsGroupsManager::ListGroup(const engine::Ref<BallsGroup>& group) {
    if (BallsGroups.size() == BallsGroups.capacity())
        std::erase_if(BallsGroups, [](const engine::Ref<BallsGroup>& listed) { return !listed; });
    BallsGroups.push_back(group);
    ++groupsListed_;
}

// Groups belong to the level so that they go with it; without a level the manager holds them.
engine::GameObject& BallsGroupsManager::GroupsParent() {
    Level* level = LevelSetup::Instance().GetCurLvl();
    return level ? level->GetGameObject() : GetGameObject();
}

BallsGroup* BallsGroupsManager::SpawnNewBallsGroup(bool addToList) {
    engine::GameObject& parent = GroupsParent();
    BallsGroup* group = spares_.Take(parent);
    if (!group) group = &parent.CreateChild("BallsGroup").AddComponent<BallsGroup>();
    if (addToList) AddGroup(group);
    return group;
}

// A group holds at least one ball of its own from the split or release that made it until a
// merge gives it back, so a level never has more groups out than balls; the list of groups
// keeps the absorbed ones, gone, until it is full, and so gets room for more.
void BallsGroupsManager::PrepareSpares(int balls) {
    const std::size_t room = static_cast<std::size_t>(std::max(balls, 0));
    spares_.Prepare(GroupsParent(), balls, balls);
    for (const engine::Ref<BallsGroup>& ref : BallsGroups)
        if (BallsGroup* group = ref.Get()) group->Balls.reserve(room);
    BallsGroups.reserve(BallsGroups.size() + kGroupsListedPerBall * room);
    ReserveLists(room);
}

// Every list the passes fill holds at most one entry per ball (a split's parts, per part),
// or per ball and group for the frame's reading.
void BallsGroupsManager::ReserveLists(std::size_t balls) {
    CachedNewGroups.reserve(balls);
    formedGroups_.reserve(balls);
    CachedKinematicBalls.reserve(balls);
    CachedStoppedBalls.reserve(balls);
    CacheConnectedBalls.reserve(balls);
    connectedVia_.reserve(balls);
    near_.reserve(balls);
    table_.Reserve(balls);
    const std::size_t inputs = 1 + 2 * balls + BallsGroups.capacity();
    passInputs_.reserve(inputs);
    quietInputs_.reserve(inputs);
    ClearSplitLists();
    CachedSplitBalls.reserve(balls + 2);
    spareSplitLists_.reserve(balls + 2);
    while (spareSplitLists_.size() < balls + 2) spareSplitLists_.emplace_back();
    for (std::vector<Ball*>& list : spareSplitLists_) list.reserve(balls);
}

void BallsGroupsManager::ClearSplitLists() {
    for (std::vector<Ball*>& list : CachedSplitBalls) {
        list.clear();
        spareSplitLists_.push_back(std::move(list));
    }
    CachedSplitBalls.clear();
}

std::vector<Ball*>& BallsGroupsManager::NewSplitList() {
    if (spareSplitLists_.empty()) return CachedSplitBalls.emplace_back();
    CachedSplitBalls.push_back(std::move(spareSplitLists_.back()));
    spareSplitLists_.pop_back();
    return CachedSplitBalls.back();
}

// A board at rest reads the same every frame. While no body has moved or changed speed
// (the physics world's motion stamp), a ball's transform stamp tells that it stands where
// it stood, and no speed need be read at all.
//
// The passes change no ball, only groups, so when they changed nothing what they read is
// read again after them. It is kept only while every ball stands still: a moving ball or one
// still popping in reads differently after the next step anyway, and on a busy board that
// read would be wasted on every frame.
void BallsGroupsManager::Update() {
    if (quiet_ && ReadsAsQuiet(BodiesMotion::Of(GetGameObject()).SameAs(quietMotion_))) return;
    ReadBalls();
    tableRead_ = true;
    const std::uint64_t listed = groupsListed_;
    SplitBySpeed();
    SplitByDistance();
    const bool merged = MergeFirstTouching();
    tableRead_ = false;
    quiet_ = !merged && groupsListed_ == listed && AllBallsStill();
    if (quiet_) RememberQuiet();
}

bool BallsGroupsManager::AllBallsStill() {
    for (int row = 0; row < table_.Size(); ++row)
        if (table_[row].speedSquared != 0.0f || table_[row].spawning) return false;
    return true;
}

void BallsGroupsManager::RememberQuiet() {
    ReadPassInputs();
    std::swap(passInputs_, quietInputs_);
    quietMotion_ = BodiesMotion::Of(GetGameObject());
}

BallsGroupsManager::PassInput BallsGroupsManager::SettingsInput() {
    return {nullptr, nullptr, glm::vec3(Constants::BallsConnectThreshold), Constants::BallVelocityThreshold, 0, 0};
}

BallsGroupsManager::PassInput BallsGroupsManager::GroupInput(const BallsGroup* group) {
    return {group, nullptr, glm::vec3(0.0f), 0.0f, 0, 0};
}

void BallsGroupsManager::ReadPassInputs() {
    passInputs_.clear();
    passInputs_.push_back(SettingsInput());
    for (int row = 0; row < table_.Size(); ++row)
        if (table_[row].registryIndex >= 0) passInputs_.push_back(InputOf(row));
    for (const engine::Ref<BallsGroup>& ref : BallsGroups) {
        const BallsGroup* group = ref.Get();
        passInputs_.push_back(GroupInput(group));
        if (!group) continue;
        for (const engine::Ref<Ball>& member : group->Balls) {
            Ball* ball = member.Get();
            passInputs_.push_back(ball ? InputOf(table_.RowOf(*ball)) : PassInput{});
        }
    }
}

BallsGroupsManager::PassInput BallsGroupsManager::InputOf(int row) { return InputOf(table_[row]); }

std::uint8_t BallsGroupsManager::StateOf(bool frozen, bool spawning) {
    return static_cast<std::uint8_t>((frozen ? 1 : 0) | (spawning ? 2 : 0));
}

BallsGroupsManager::PassInput BallsGroupsManager::InputOf(const BallsPassTable::Row& r) {
    return {r.ball, r.ball->GetCurBallsGroup(), r.position, r.speedSquared, r.stamp, StateOf(r.frozen, r.spawning)};
}

// Still, a ball's place is told by its transform's stamp and its speed is unchanged: neither
// is read, and what is compared is read straight from the ball.
inline bool BallsGroupsManager::StillReadsAs(const PassInput& quiet, const Ball& ball) {
    return quiet.item == &ball && quiet.stamp == ball.GetTransform().GetChangeStamp() &&
           quiet.state == StateOf(ball.GetIsKinematic(), ball.IsSpawning()) && quiet.group == ball.GetCurBallsGroup();
}

// A ball listed twice in the registry has one row in the table but two reads here, so such
// a board reads as changed and takes the full path, which is always right. A group's ball
// already read in the registry reads the same again (nothing changes in between), as it
// did in the quiet frame, where both came from its one row: its item alone is compared.
bool BallsGroupsManager::ReadsAsQuiet(bool still) {
    const std::uint32_t check = ++quietChecks_;
    std::size_t next = 0;
    auto same = [&](const PassInput& input) { return next < quietInputs_.size() && quietInputs_[next++] == input; };
    auto sameBall = [&](Ball& ball) {
        if (!still) return same(InputOf(BallsPassTable::Read(ball)));
        return next < quietInputs_.size() && StillReadsAs(quietInputs_[next++], ball);
    };
    if (!same(SettingsInput())) return false;
    for (const engine::Ref<Ball>& ref : BallsManager::Instance().GetBalls()) {
        Ball* ball = ref.Get();
        if (!ball) continue;
        if (!sameBall(*ball)) return false;
        ball->PassSlot.quietRead = check;
    }
    for (const engine::Ref<BallsGroup>& ref : BallsGroups) {
        const BallsGroup* group = ref.Get();
        if (!same(GroupInput(group))) return false;
        if (!group) continue;
        for (const engine::Ref<Ball>& member : group->Balls) {
            Ball* ball = member.Get();
            if (ball && ball->PassSlot.quietRead == check) {
                if (next >= quietInputs_.size() || quietInputs_[next++].item != ball) return false;
            } else if (ball ? !sameBall(*ball) : !same(PassInput{})) {
                return false;
            }
        }
    }
    return next == quietInputs_.size();
}

// Nothing the passes do moves a ball or changes its speed or state, so one read serves all
// three; a pass called on its own reads for itself.
void BallsGroupsManager::ReadBalls() { table_.Build(BallsManager::Instance().GetBalls()); }

void BallsGroupsManager::TryAndSplitGroups_Speed() {
    if (!tableRead_) ReadBalls();
    SplitBySpeed();
}

void BallsGroupsManager::TryAndSplitGroups_Dist() {
    if (!tableRead_) ReadBalls();
    SplitByDistance();
}

void BallsGroupsManager::TryAndMergeGroups() {
    if (!tableRead_) ReadBalls();
    MergeFirstTouching();
}

void BallsGroupsManager::SplitBySpeed() {
    CachedNewGroups.clear();
    for (std::size_t g = 0; g < BallsGroups.size(); ++g) {
        BallsGroup* group = BallsGroups[g].Get();
        if (!group || !SortFrozenFromStill(*group)) continue;
        ClearSplitLists();
        NewSplitList().assign(CachedKinematicBalls.begin(), CachedKinematicBalls.end());
        NewSplitList().assign(CachedStoppedBalls.begin(), CachedStoppedBalls.end());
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
        const BallsPassTable::Row& row = table_[table_.RowOf(*ball)];
        if (row.frozen)
            CachedKinematicBalls.push_back(ball);
        else if (table_.Limit().Below(row.speedSquared))
            CachedStoppedBalls.push_back(ball);
        else
            return false;
    }
    return !CachedKinematicBalls.empty() && !CachedStoppedBalls.empty();
}

void BallsGroupsManager::SplitByDistance() {
    CachedNewGroups.clear();
    for (std::size_t g = 0; g < BallsGroups.size(); ++g) {
        BallsGroup* group = BallsGroups[g].Get();
        if (!group || !RestingForSplit(*group) || StillConnected(*group)) continue;
        if (AreBallsConnected(group->Balls)) {
            RememberConnected(*group);
            continue;
        }
        StageNewGroups(SplitAndFormNewGroups(*group, SplitBallsConnected(group->Balls)));
    }
    CommitNewGroups();
}

// The same balls (as many, each last found connected in this group, none listed twice) are
// connected still while every link by which the search then reached a ball still touches:
// those links alone join them all. A pile that only settles keeps its links.
bool BallsGroupsManager::StillConnected(const BallsGroup& ballsGroup) {
    if (ballsGroup.ConnectedCheck == 0 || ballsGroup.ConnectedCount != static_cast<int>(ballsGroup.Balls.size()))
        return false;
    const std::uint32_t seen = table_.NewMark();
    for (const engine::Ref<Ball>& ref : ballsGroup.Balls) {
        Ball* ball = ref.Get();
        if (!ball) return false;
        BallsPassTable::Row& row = table_[table_.RowOf(*ball)];
        if (row.mark == seen || ball->PassSlot.connectedCheck != ballsGroup.ConnectedCheck) return false;
        row.mark = seen;
    }
    // Every link's far end was one of these balls then, so it is listed (and alive) now.
    for (const engine::Ref<Ball>& ref : ballsGroup.Balls) {
        Ball& ball = *ref.Get();
        Ball* via = ball.PassSlot.connectedVia;
        if (via && !WithinTouch(table_[table_.RowOf(ball)].position, table_[table_.RowOf(*via)].position)) return false;
    }
    return true;
}

// Right after AreBallsConnected found the group connected: its search's balls and links.
void BallsGroupsManager::RememberConnected(BallsGroup& ballsGroup) {
    ballsGroup.ConnectedCount = static_cast<int>(ballsGroup.Balls.size());
    ballsGroup.ConnectedCheck = ++connectedChecks_;
    for (std::size_t i = 0; i < CacheConnectedBalls.size(); ++i) {
        BallsPassTable::Slot& slot = CacheConnectedBalls[i]->PassSlot;
        slot.connectedCheck = ballsGroup.ConnectedCheck;
        slot.connectedVia = i == 0 ? nullptr : CacheConnectedBalls[static_cast<std::size_t>(connectedVia_[i])];
    }
}

void BallsGroupsManager::StageNewGroups(const std::vector<BallsGroup*>& groups) {
    for (BallsGroup* group : groups) CachedNewGroups.emplace_back(group);
}

void BallsGroupsManager::CommitNewGroups() {
    for (const engine::Ref<BallsGroup>& group : CachedNewGroups) ListGroup(group);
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

// ShouldCheckForSplit, from the frame's table.
bool BallsGroupsManager::RestingForSplit(const BallsGroup& ballsGroup) {
    for (const engine::Ref<Ball>& ref : ballsGroup.Balls) {
        Ball* ball = ref.Get();
        if (!ball) return false;
        const BallsPassTable::Row& row = table_[table_.RowOf(*ball)];
        if (row.spawning) return false;
        if (!row.frozen && table_.Limit().Over(row.speedSquared)) return false;
    }
    return true;
}

std::uint32_t BallsGroupsManager::MarkMembers(const std::vector<engine::Ref<Ball>>& balls) {
    const std::uint32_t member = table_.NewMark();
    for (std::size_t i = balls.size(); i-- > 0;) {  // backwards: a ball listed twice keeps its first place
        Ball* ball = balls[i].Get();
        if (!ball) continue;
        BallsPassTable::Row& row = table_[table_.RowOf(*ball)];
        row.mark = member;
        row.listIndex = static_cast<int>(i);
    }
    return member;
}

// The breadth-first growth of the written rule looks at the remaining balls in list order
// for each ball it has; the grid gives the same balls, sorted back into that order.
void BallsGroupsManager::TakeConnected(int row, std::uint32_t member, std::uint32_t taken, std::vector<Ball*>& into,
                                       bool inListOrder) {
    near_.clear();
    const glm::vec3 at = table_[row].position;
    table_.ForEachNear(at, [&](int other) {
        BallsPassTable::Row& r = table_[other];
        if (r.mark != member || !WithinTouch(at, r.position)) return;
        r.mark = taken;
        near_.push_back(other);
    });
    if (inListOrder)
        std::sort(near_.begin(), near_.end(), [this](int a, int b) { return table_[a].listIndex < table_[b].listIndex; });
    for (int other : near_) into.push_back(table_[other].ball);
}

// What it reached is what RememberConnected keeps: nothing, for no balls.
bool BallsGroupsManager::AreBallsConnected(const std::vector<engine::Ref<Ball>>& balls) {
    CacheConnectedBalls.clear();
    connectedVia_.clear();
    if (balls.empty()) return true;
    if (!tableRead_) ReadBalls();
    Ball* first = balls[0].Get();
    if (!first) return false;
    const std::uint32_t member = MarkMembers(balls);
    const std::uint32_t taken = table_.NewMark();
    table_[table_.RowOf(*first)].mark = taken;
    CacheConnectedBalls.push_back(first);
    connectedVia_.assign(1, -1);
    // Whether all are reached does not depend on the order they are reached in.
    for (std::size_t i = 0; i < CacheConnectedBalls.size(); ++i) {
        TakeConnected(table_.RowOf(*CacheConnectedBalls[i]), member, taken, CacheConnectedBalls, false);
        connectedVia_.resize(CacheConnectedBalls.size(), static_cast<int>(i));
    }
    return CacheConnectedBalls.size() == balls.size();
}

const std::vector<std::vector<Ball*>>& BallsGroupsManager::SplitBallsConnected(
    const std::vector<engine::Ref<Ball>>& balls) {
    if (!tableRead_) ReadBalls();
    ClearSplitLists();
    const std::uint32_t member = MarkMembers(balls);
    const std::uint32_t taken = table_.NewMark();
    for (const engine::Ref<Ball>& ref : balls) {
        Ball* seed = ref.Get();
        if (!seed || table_[table_.RowOf(*seed)].mark != member) continue;
        table_[table_.RowOf(*seed)].mark = taken;
        std::vector<Ball*>& cluster = NewSplitList();
        cluster.push_back(seed);
        for (std::size_t i = 0; i < cluster.size(); ++i) TakeConnected(table_.RowOf(*cluster[i]), member, taken, cluster);
    }
    return CachedSplitBalls;
}

const std::vector<BallsGroup*>& BallsGroupsManager::SplitAndFormNewGroups(
    BallsGroup& ballsGroup, const std::vector<std::vector<Ball*>>& splits) {
    std::vector<BallsGroup*>& formed = formedGroups_;
    formed.clear();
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

// The first pair in the written order: groups in list order, their balls in list order, the
// registry's balls in registry order. The grid gives a ball's touching registry balls, tried
// in registry order; a pair that is no merge (one group) passes on to the next. The second
// ball of a pair is an eligible registry ball: on a board where none is (every ball moving),
// no group's list is looked at.
bool BallsGroupsManager::MergeFirstTouching() {
    if (table_.EligibleInRegistry() == 0 || OneGroupNamedByTheEligible()) return false;
    for (std::size_t g = 0; g < BallsGroups.size(); ++g) {
        const BallsGroup* group = BallsGroups[g].Get();
        if (!group || group->Balls.empty()) continue;
        const std::uint32_t member = MarkMembers(group->Balls);
        for (std::size_t i = 0; i < group->Balls.size(); ++i) {
            Ball* a = group->Balls[i].Get();
            if (!a) continue;
            const int row = table_.RowOf(*a);
            if (table_[row].eligible && MergeWithNearest(row, member)) return true;
        }
    }
    return false;
}

// A merge joins the two distinct groups that two eligible balls name. While every eligible
// ball, in the registry or in a group's list, names one group (or none), no pair can merge,
// whoever touches whom: a settled pile that is one group is not searched ball by ball.
bool BallsGroupsManager::OneGroupNamedByTheEligible() {
    const BallsGroup* named = nullptr;
    auto sameGroup = [&named](const BallsPassTable::Row& row) {
        const BallsGroup* group = row.eligible ? row.ball->GetCurBallsGroup() : nullptr;
        if (!named) named = group;
        return !group || group == named;
    };
    // Those not eligible name none: only the eligible rows are asked.
    const std::vector<int>& eligible = table_.EligibleRows();
    const std::size_t rowsRead = eligible.size();
    for (std::size_t i = 0; i < rowsRead; ++i)
        if (!sameGroup(table_[eligible[i]])) return false;
    // A listed ball with a row was asked above, and would answer the same again.
    for (const engine::Ref<BallsGroup>& ref : BallsGroups)
        if (const BallsGroup* group = ref.Get())
            for (const engine::Ref<Ball>& member : group->Balls)
                if (Ball* ball = member.Get(); ball && !table_.HasRow(*ball) && !sameGroup(table_[table_.RowOf(*ball)]))
                    return false;
    return true;
}

bool BallsGroupsManager::MergeWithNearest(int row, std::uint32_t member) {
    near_.clear();
    const glm::vec3 at = table_[row].position;
    table_.ForEachNear(at, [&](int other) {
        const BallsPassTable::Row& r = table_[other];
        if (r.registryIndex >= 0 && r.mark != member && r.eligible && WithinTouch(at, r.position))
            near_.push_back(r.registryIndex);
    });
    std::sort(near_.begin(), near_.end());
    const std::vector<engine::Ref<Ball>>& all = BallsManager::Instance().GetBalls();
    const Ball* a = table_[row].ball;
    for (int j : near_)
        if (Merge(a->GetCurBallsGroup(), all[static_cast<std::size_t>(j)]->GetCurBallsGroup())) return true;
    return false;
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
    Retire(*from);
    return true;
}

// A spare goes back to the stock, and handles to it read as gone at once, as a destroyed
// group's do from the frame's end (an empty group and no group are offered to the tray
// alike, and no ball names it any more). It may come out again as a new group, at the list's
// end, as a freshly made one would. Its places in the list are let go of, so that its old
// identity can serve the next group taken back.
void BallsGroupsManager::Retire(BallsGroup& absorbed) {
    if (!BallsGroupSpares::TakesBack(absorbed)) {
        engine::Destroy(absorbed.GetGameObject());
        return;
    }
    for (engine::Ref<BallsGroup>& ref : BallsGroups)
        if (ref == &absorbed) ref.Reset();
    spares_.GiveBack(absorbed);
}

}  // namespace tavimo
