#pragma once
#include <cstdint>
#include <vector>

#include "Scripts/Game/LevelSetup/BallsRestTest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tavimo {

class BallsGroup;
class BallsSpawner;
class Pin;

// The root component of every level template: its authored settings and, once set up, its
// droppers, pins and heights. Its per-frame rest test lets pins go back in by themselves.
class Level : public engine::Behaviour {
public:
    std::vector<std::int32_t> CurBallTypes{0, 1, 2, 3};
    bool OverrideFirstTimeSpots = false;
    std::int32_t FirstTimeNumOfPlayerSpots = 5;
    std::int32_t NumOfPlayerSpots = 5;
    std::vector<std::int32_t> RandomSeeds{0};
    std::vector<engine::Ref<Pin>> NuxPins;
    std::vector<engine::Ref<BallsGroup>> StartGroups;
    float ExitYPos = 0.0f;
    float StopYPos = 0.0f;
    std::vector<engine::Ref<BallsSpawner>> BallSpawners;
    std::int32_t CurRandSeed = 0;
    std::vector<engine::Ref<Pin>> AllPins;
    // Seeds of deals besides the first pass's that a stored script is known to win (the
    // level's deals file); with RandomSeeds they are the deals the game may put on the board.
    std::vector<std::int32_t> ProvenDealSeeds;
    // Set for a level loaded from its file: only a proven board is dealt. A level made
    // otherwise (in code) deals by the rule alone.
    bool OnlyProvenDeals = false;
    // Set at set-up: the proven seed whose board was dealt, so the board's winning script
    // can be found (a seed of RandomSeeds: the level's solution; else its deals entry).
    std::int32_t DealSeed = 0;

    void SetUp();
    void Update() override;
    void DestroyPin(Pin* pin);
    float GetExitYPos() const { return ExitYPos; }
    float GetStopYPos() const { return StopYPos; }
    const std::vector<engine::Ref<BallsSpawner>>& GetBallSpawners() const { return BallSpawners; }
    std::int32_t GetRandSeed() const { return CurRandSeed; }
    // RandomSeeds, then ProvenDealSeeds.
    std::vector<std::int32_t> ProvenSeeds() const;

    // The rest test: no unfrozen ball with a body moves at BallVelocityThreshold or more.
    static bool AreAllBallsStopped();

private:
    std::vector<engine::Ref<Pin>> pinsToUpdate_;  // reused every frame
    BallsRestTest restTest_;
};

}  // namespace tavimo
