#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Game/Ball/BallState.h"
#include "Scripts/Game/Ball/BallsPassTable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"

namespace engine {
class Camera;
class MeshRenderer;
class ParticleSystem;
}

namespace tavimo {

class BallsGroup;

// One ball: its type, its state, its body until it is frozen, its group, and its four short
// animations (pop-in after a drop, flight into a tray slot, hop between slots, pop on a match).
class Ball : public engine::Behaviour {
public:
    std::int32_t BallType = 0;
    BallState CurBallState = BallState::Unknown;
    double StateStartTime = 0.0;
    glm::vec3 MoveStartLocalPos{0.0f};
    glm::vec3 MoveEndLocalPos{0.0f};
    float MoveDuration = 0.0f;
    float MoveHeight = 0.0f;
    engine::Ref<engine::Rigidbody2D> CurRb;
    bool IsKinematic = false;
    bool IsSpawnAnimating = false;
    double SpawnAnimStartTime = 0.0;
    float SpawnAnimDuration = 0.0f;
    double AliveTime = 0.0;
    engine::Ref<BallsGroup> CurBallsGroup;
    engine::Ref<engine::ParticleSystem> BallHitEffect;
    glm::vec3 BallPopoutOffset{0.0f, 0.0f, -2.0f};
    // The radius of the ball as drawn, rim included, at scale 1: a flight keeps that disc on
    // screen.
    float ShownRadius = 0.28f;
    BallsPassTable::Slot PassSlot;  // the group passes' bookkeeping

    static constexpr float MoveToHandHeight = -2.0f;
    static constexpr float MoveToHandDuration = 0.3f;
    static constexpr float MoveSpotSwapHeight = -1.0f;
    static constexpr float MoveSpotSwapDuration = 0.25f;
    static constexpr bool EnableBallCollisionEfx = false;

    // A ball a dropper has just made.
    void SetUp(BallsGroup* ballsGroup, int ballIndex, std::int32_t ballType, const engine::MaterialPtr& ballMat);
    // A ball placed in the level template; it may belong to no group.
    void SetUp(BallsGroup* ballsGroup);

    void SetCurBallState(BallState newState);
    BallState GetCurBallState() const { return CurBallState; }
    engine::Rigidbody2D* GetCurRb() const { return CurRb.Get(); }
    BallsGroup* GetCurBallsGroup() const { return CurBallsGroup.Get(); }
    void SetCurBallsGroup(BallsGroup* ballsGroup);  // out of line: BallsGroup is incomplete here
    bool GetIsKinematic() const { return IsKinematic; }
    bool IsSpawning() const;
    // Freezes the ball for good: its collider and body are destroyed.
    void MakeKinematic();
    // Flies to the origin of the current parent (a tray slot); the callback comes once, when
    // a flight from the board ends.
    void MoveBall(bool moveToHand, std::function<void()> completeCallback);
    void PlayDestroyBallAnimation();
    void SetUpScaleUp(int ballIndex);
    // The renderer that shows the ball's type: the first one on the ball or a child.
    engine::MeshRenderer* GetFirstMeshRenderer() const;

    // Draws the ball `offset` (world units) from where it is without moving it: its parts
    // move, its own place stays. A zero offset puts them back.
    void ShowDisplaced(const glm::vec3& offset);

    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Routine MoveToPlayerHandWithDelay(std::function<void()> completeCallback);
    void SetSimulated(bool simulated);
    void EnterState(BallState state);
    void RestIfNothingToDo();
    void KeepFlightOnScreen();

    // The camera a flight is kept in view of, looked up once as the flight starts.
    engine::Ref<engine::Camera> flightCamera_;
    // Where the ball's parts (sphere, symbol, rim) sit on it while they are drawn displaced.
    std::vector<glm::vec3> lookHome_;
    void EndScaleUpIfOverdue();
    void StepFlight();
    void SpawnExplosion();
};

}  // namespace tavimo
