#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Player/PlayerHandSlot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/loop/Routine.h"

namespace tavimo {

class Ball;

// The tray below the board: a row of slots that balls fly into, group by group. Balls of one
// type are kept together; three of a kind are cleared once every ball has landed, and a tray
// that is full and still ends the level. The level reads the tray's height for its stop line.
class PlayerHand : public QuelmSingleton<PlayerHand> {
public:
    engine::Ref<engine::GameObject> SpotPrefab;  // a template's root carrying a PlayerHandSlot
    std::vector<engine::Ref<PlayerHandSlot>> Spots;  // index 0 is the leftmost slot
    bool HasPendingCollect = false;
    std::vector<engine::Ref<Ball>> PendingMoveToHandBalls;
    double LastAddRequest = 0.0;

    static constexpr float SpotsGap = 1.2f;
    // Two insertions are at least this far apart in game time, so never two in one frame.
    static constexpr float MinAddInterval = 0.04f;

    // The group that found too few free slots and lost the level, kept so the player can be
    // shown why: where its balls stood and how many slots were free. Only the drawing reads
    // it; an empty record (no balls) means no group overflowed.
    struct Overflow {
        int freeSlots = 0;
        double at = 0.0;  // game time of the loss
        std::vector<glm::vec3> ballPositions;
        std::vector<std::int32_t> ballTypes;  // in the same order
    };
    Overflow LastOverflow;

    // Raised whenever the slots' contents change, for outside observers.
    engine::Signal<> SlotsChanged;

    void Update() override;

    void SetUp();
    // Places every ball of `balls` or none. On true the list has been emptied; on false the
    // tray is unchanged (apart from a possible level fail) and the caller keeps its balls.
    bool TryAddBallsToHand(std::vector<Ball*>& balls);
    void PrepareToAddToHand(Ball* ball);
    void PerformReArrange();
    void CheckForLevelFailed();
    bool IsHandIdle() const;
    bool IsHandIdleOrWaiting() const;
    bool HasEmptySlot() const;

    void TryCollectMatchedBalls();
    engine::Routine DestroyBallsAfterDelay(std::vector<engine::Ref<Ball>> balls);
    void ClearBallFromSpot(Ball* ball);

    // Slot index of the first empty / last occupied slot, or -1 when there is none.
    int FirstEmptySlot() const;
    int LastOccupiedSlot() const;

private:
    // Slots live as long as the level; a missing one is a clear failure, not a wild pointer.
    PlayerHandSlot* SlotAt(int index) const { return &*Spots[static_cast<std::size_t>(index)]; }
    Ball* BallAt(int index) const;
    PlayerHandSlot& CreateSlot(int index, int count);
    bool EveryBallIn(bool acceptWaiting) const;
    std::vector<Ball*> TakePendingBalls();
    void RecordOverflow(const std::vector<Ball*>& group, int freeSlots);
    Ball* ChooseNextBall(const std::vector<Ball*>& balls) const;
    int TargetSlotFor(const Ball& ball, int firstEmpty) const;
    void PlaceBall(Ball& ball);
    void ShiftRight(int from, int firstEmpty);
    bool IsInHand(const Ball& ball) const;
    int CountOfType(std::int32_t ballType) const;
    std::vector<engine::Ref<Ball>> ChooseMatch() const;
};

}  // namespace tavimo
