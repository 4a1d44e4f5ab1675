/*
 * Runs the tray's slots through one pass per frame while the game and the level are both in play.
 * Balls wait in a queue until a pass can place the whole group; each placement arms a search for a
 * matching set, whose balls are marked and removed by a coroutine after a delay. Removal leaves
 * gaps that a later pass closes. The slots' contents and the balls' own states are what these
 * steps share: a ball that is neither idle nor waiting holds back matching, closing gaps and
 * losing.
 */
#include "Scripts/Game/Player/PlayerHand.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <glm/vec3.hpp>

#include "Scripts/Framework/HapticFeedbackManager.h"
#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/GameState.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "engine/core/Instantiate.h"
#include "engine/loop/Time.h"

namespace tavimo {
namespace {

// Balls of a type the tray already holds go first; among equals, the one farther left.
constexpr float kBoardXWeight = 0.01f;

bool Contains(const std::vector<Ball*>& balls, const Ball* ball) {
    return std::find(balls.begin(), balls.end(), ball) != balls.end();
}

}  // namespace

// The order matters. Matching comes first so that a full tray holding a set has its balls marked
// before either loss check runs; marked balls are not idle, so the level goes on.
void PlayerHand::Update() {
    if (GameStateManager::Instance().CurGameState != GameState::InGame) return;
    if (InGameManager::Instance().CurInGameState != InGameState::InGame) return;
    TryCollectMatchedBalls();
    PerformReArrange();
    std::vector<Ball*> pending = TakePendingBalls();
    // The call empties only the local list of pointers, so the queue itself is cleared here. On
    // false the queue stays and is offered again next frame.
    if (TryAddBallsToHand(pending)) PendingMoveToHandBalls.clear();
    CheckForLevelFailed();
}

// The queue's live balls; balls destroyed while waiting (a lost level) drop out.
std::vector<Ball*> PlayerHand::TakePendingBalls() {
    std::erase_if(PendingMoveToHandBalls, [](const engine::Ref<Ball>& ball) { return !ball; });
    std::vector<Ball*> balls;
    for (const engine::Ref<Ball>& ball : PendingMoveToHandBalls) balls.push_back(ball.Get());
    return balls;
}

void PlayerHand::SetUp() {
    // A clearing still waiting from the last level has nothing left to clear in this one.
    StopAllCoroutines();
    LastAddRequest = 0.0f;
    for (const engine::Ref<PlayerHandSlot>& slot : Spots)
        if (slot) engine::Destroy(slot->GetGameObject());
    Spots.clear();
    PendingMoveToHandBalls.clear();
    LastOverflow = {};
    const int n = LevelSetup::Instance().GetNumOfPlayerSpots();
    for (int i = 0; i < n; ++i) Spots.emplace_back(&CreateSlot(i, n));
    SlotsChanged.Emit();
}

// The row is centred on the tray's origin, slot 0 on the left.
PlayerHandSlot& PlayerHand::CreateSlot(int index, int count) {
    const engine::GameObject* prefab = SpotPrefab.Get();
    engine::GameObject& go =
        prefab ? engine::Instantiate(*prefab, &GetTransform()) : GetGameObject().CreateChild("Spot");
    // With 5 slots and a gap of 1.2, slot 0 sits at -2.4, slot 2 at 0 and slot 4 at 2.4.
    const float x = SpotsGap * static_cast<float>(1 - count) * 0.5f + SpotsGap * static_cast<float>(index);
    go.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    PlayerHandSlot* slot = go.GetComponent<PlayerHandSlot>();
    return slot ? *slot : go.AddComponent<PlayerHandSlot>();
}

void PlayerHand::RecordOverflow(const std::vector<Ball*>& group, int freeSlots) {
    // Assigning a whole new record also drops the positions and types of an earlier overflow.
    LastOverflow = {freeSlots, engine::Time::timeAsDouble, {}, {}};
    for (const Ball* ball : group) {
        LastOverflow.ballPositions.push_back(ball->GetTransform().GetPosition());
        LastOverflow.ballTypes.push_back(ball->BallType);
    }
}

bool PlayerHand::TryAddBallsToHand(std::vector<Ball*>& balls) {
    if (balls.empty()) return false;
    const double now = engine::Time::timeAsDouble;
    // Queueing a ball also stamps LastAddRequest, so each arrival restarts the wait and close
    // arrivals join one group: balls queued at 1.00 and 1.03 go in together, after 1.07.
    if (now - LastAddRequest <= MinAddInterval) return false;

    // A ball offered twice, or one the tray holds already, would end up in two slots.
    std::vector<Ball*> incoming;
    for (Ball* ball : balls)
        if (ball && !Contains(incoming, ball) && !IsInHand(*ball)) incoming.push_back(ball);
    if (incoming.empty()) return false;

    const int emptySlots = static_cast<int>(std::count_if(
        Spots.begin(), Spots.end(), [](const engine::Ref<PlayerHandSlot>& slot) { return slot->IsEmpty(); }));
    if (static_cast<int>(incoming.size()) > emptySlots) {
        // Too few free slots lose the level only when every held ball is idle. Otherwise the group
        // waits, since a set being cleared may still free enough slots.
        if (IsHandIdle()) {
            RecordOverflow(incoming, emptySlots);
            InGameManager::Instance().GotoLevelFailed();
        }
        return false;
    }

    // The choice is made anew after each placement because the counts have changed: once the first
    // ball of a type is in, others of that type score higher.
    while (!incoming.empty()) {
        Ball* chosen = ChooseNextBall(incoming);
        PlaceBall(*chosen);
        std::erase(incoming, chosen);
    }
    LastAddRequest = now;
    balls.clear();
    SlotsChanged.Emit();
    return true;
}

Ball* PlayerHand::ChooseNextBall(const std::vector<Ball*>& balls) const {
    Ball* best = nullptr;
    float bestScore = 0.0f;
    for (Ball* ball : balls) {
        // Each held ball of the type is worth 1 and each unit of x costs 0.01, so 2 held at x = 3
        // gives 1.97 and beats 1 held at x = -3, which gives 1.03.
        const float score = static_cast<float>(CountOfType(ball->BallType)) -
                            kBoardXWeight * ball->GetTransform().GetPosition().x;
        if (!best || score > bestScore) {
            best = ball;
            bestScore = score;
        }
    }
    return best;
}

// Needs at least one empty slot, which TryAddBallsToHand has counted beforehand; with none, the
// index would be -1.
void PlayerHand::PlaceBall(Ball& ball) {
    const int firstEmpty = FirstEmptySlot();
    HasPendingCollect = true;
    const int target = TargetSlotFor(ball, firstEmpty);
    if (target < firstEmpty) ShiftRight(target, firstEmpty);
    SlotAt(target)->PerformMoveToSpot(&ball, true);
}

// Next to the rightmost ball of its type in the run left of the first empty slot; balls
// beyond a gap are not neighbours.
int PlayerHand::TargetSlotFor(const Ball& ball, int firstEmpty) const {
    // With A A B in slots 0 to 2, a new A finds its match at slot 1 and gets slot 2, so B must
    // first shift to slot 3. A new B gets slot 3 with no shift.
    for (int k = firstEmpty - 1; k >= 0; --k) {
        const Ball* held = BallAt(k);
        if (held && held->BallType == ball.BallType) return k + 1;
    }
    return firstEmpty;
}

// Slides the balls of slots from … firstEmpty−1 one slot to the right, rightmost first.
void PlayerHand::ShiftRight(int from, int firstEmpty) {
    // Going from the right, each ball is read from its slot before its left neighbour is written
    // there.
    for (int j = firstEmpty - 1; j >= from; --j) SlotAt(j + 1)->PerformMoveToSpot(BallAt(j), false);
}

void PlayerHand::PrepareToAddToHand(Ball* ball) {
    if (!ball) return;
    LastAddRequest = engine::Time::timeAsDouble;
    ball->SetCurBallState(BallState::WaitForMoveToHand);
    PendingMoveToHandBalls.emplace_back(ball);
}

void PlayerHand::PerformReArrange() {
    if (!IsHandIdleOrWaiting()) return;
    const int firstEmpty = FirstEmptySlot();
    const int lastOccupied = LastOccupiedSlot();
    // An occupied slot beyond the first empty one means there is a gap; otherwise the row is
    // already packed.
    if (firstEmpty < 0 || lastOccupied < 0 || lastOccupied < firstEmpty) return;

    // All balls beyond the gap are lifted out before any is put back, keeping their order: A _ B _
    // C becomes A B C.
    std::vector<Ball*> moved;
    for (int j = firstEmpty + 1; j < static_cast<int>(Spots.size()); ++j) {
        PlayerHandSlot* slot = SlotAt(j);
        if (slot->IsEmpty()) continue;
        moved.push_back(slot->GetCurBall());
        slot->ClearCurBall();  // the slot a ball leaves wobbles
    }
    for (std::size_t i = 0; i < moved.size(); ++i)
        SlotAt(firstEmpty + static_cast<int>(i))->PerformMoveToSpot(moved[i], false);
    SlotsChanged.Emit();
}

void PlayerHand::CheckForLevelFailed() {
    if (IsHandIdle() && !HasEmptySlot()) InGameManager::Instance().GotoLevelFailed();
}

bool PlayerHand::IsHandIdle() const { return EveryBallIn(false); }
bool PlayerHand::IsHandIdleOrWaiting() const { return EveryBallIn(true); }

// Empty slots are skipped, so an empty tray counts as idle.
bool PlayerHand::EveryBallIn(bool acceptWaiting) const {
    for (int i = 0; i < static_cast<int>(Spots.size()); ++i) {
        const Ball* ball = BallAt(i);
        if (!ball) continue;
        const BallState state = ball->GetCurBallState();
        if (state == BallState::IdleInHand) continue;
        if (acceptWaiting && state == BallState::WaitForMoveToHand) continue;
        return false;
    }
    return true;
}

bool PlayerHand::HasEmptySlot() const { return FirstEmptySlot() >= 0; }

int PlayerHand::FirstEmptySlot() const {
    for (int i = 0; i < static_cast<int>(Spots.size()); ++i)
        if (!BallAt(i)) return i;
    return -1;
}

int PlayerHand::LastOccupiedSlot() const {
    for (int i = static_cast<int>(Spots.size()) - 1; i >= 0; --i)
        if (BallAt(i)) return i;
    return -1;
}

Ball* PlayerHand::BallAt(int index) const { return SlotAt(index)->GetCurBall(); }

bool PlayerHand::IsInHand(const Ball& ball) const {
    for (int i = 0; i < static_cast<int>(Spots.size()); ++i)
        if (BallAt(i) == &ball) return true;
    return false;
}

// Balls marked for destruction still count, as they keep their slots until the delay is over.
int PlayerHand::CountOfType(std::int32_t ballType) const {
    int count = 0;
    for (int i = 0; i < static_cast<int>(Spots.size()); ++i)
        if (const Ball* ball = BallAt(i); ball && ball->BallType == ballType) ++count;
    return count;
}

void PlayerHand::TryCollectMatchedBalls() {
    if (!HasPendingCollect || !IsHandIdleOrWaiting()) return;
    // Lowered before the search, so a tray without a set is not searched again until a placement
    // or a clearing raises it.
    HasPendingCollect = false;
    std::vector<engine::Ref<Ball>> match = ChooseMatch();
    if (match.empty()) return;
    StartCoroutine(DestroyBallsAfterDelay(match));
    for (const engine::Ref<Ball>& ball : match) ball->SetCurBallState(BallState::PrepareToDestroy);
}

// The most numerous type with at least a full set, the earliest to appear on a tie; its
// leftmost balls go.
std::vector<engine::Ref<Ball>> PlayerHand::ChooseMatch() const {
    std::vector<std::pair<std::int32_t, int>> counts;  // in order of first appearance
    for (int i = 0; i < static_cast<int>(Spots.size()); ++i) {
        const Ball* ball = BallAt(i);
        if (!ball) continue;
        auto found = std::find_if(counts.begin(), counts.end(), [ball](const auto& c) { return c.first == ball->BallType; });
        if (found == counts.end()) counts.emplace_back(ball->BallType, 1);
        else ++found->second;
    }
    const int needed = Constants::CollectBallCt;
    const std::pair<std::int32_t, int>* chosen = nullptr;
    // With sets of three, A B A A B B B has three A and four B, so B is chosen and the balls in
    // slots 1, 4 and 5 go.
    for (const auto& c : counts)
        if (c.second >= needed && (!chosen || c.second > chosen->second)) chosen = &c;
    std::vector<engine::Ref<Ball>> match;
    if (!chosen || needed <= 0) return match;
    for (int i = 0; i < static_cast<int>(Spots.size()) && static_cast<int>(match.size()) < needed; ++i)
        if (Ball* ball = BallAt(i); ball && ball->BallType == chosen->first) match.emplace_back(ball);
    return match;
}

// Waits out the balls' destroy animation, then removes them wherever they now sit: a shift
// may have slid them on meanwhile.
engine::Routine PlayerHand::DestroyBallsAfterDelay(std::vector<engine::Ref<Ball>> balls) {
    co_await engine::WaitForSeconds{Constants::BallDestroyTotalDuration};
    for (const engine::Ref<Ball>& ref : balls) {
        Ball* ball = ref.Get();
        if (!ball) continue;
        ClearBallFromSpot(ball);
        BallsManager::Instance().DestroyAndRemoveBall(ball);
    }
    // Only one set goes at a time, so the tray is searched again: six of a type leave as two sets.
    HasPendingCollect = true;
    SlotsChanged.Emit();
    AudioManager::Instance().PlayBallPop();
    HapticFeedbackManager::PlayHaptic_MediumImpact();
}

void PlayerHand::ClearBallFromSpot(Ball* ball) {
    if (!ball) return;
    for (const engine::Ref<PlayerHandSlot>& slot : Spots)
        if (slot->GetCurBall() == ball) slot->ClearCurBall();
}

}  // namespace tavimo
