#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Scripts/Game/Pin/PinState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/physics3d/RayCollider.h"
#include "engine/render/TextMesh.h"

namespace engine {
class Collider2D;
}

namespace tavimo {

class Ball;
class BallsSpawner;

// A bar that holds balls back. A tap pulls it out, releasing the balls resting against it
// and every ball chained to them; it goes back in once those have left its trigger area, or
// when the board is at rest a while after the pull. Going back in makes its dropper release
// the next batch, or removes the pin from the level.
//
// The trigger area is a sensor collider on the pin's own object, so it stays where the bar
// was while the bar slides: released balls fall out through it, and its events arrive here.
class Pin : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ContainerGo;  // the sliding part, moved in its parent's frame
    engine::Ref<engine::GameObject> EndGo;        // the grip end; its local position gives the length
    engine::Ref<BallsSpawner> CurBallsSpawner;
    engine::Ref<engine::GameObject> PinDestroyPrefab;  // a template's root, or empty for no effect
    std::vector<engine::Ref<Ball>> TouchingBalls;
    std::vector<engine::Ref<Ball>> LeavingBalls;
    PinState CurPinState = PinState::Unknown;
    double StateStartTime = 0.0;
    engine::Ref<engine::TextMesh> DebugText;
    glm::vec2 PinPushedInLocalPos{0.0f};
    glm::vec2 PinPulledOutLocalPos{0.0f};
    bool IsDestroying = false;
    // The finger-sized tap area round a pushed-in pin's bar and grip, or none. It is off while
    // the pin is pulled out, so that a stray tap beside the slid-out bar does not push it back.
    engine::Ref<engine::RayCollider> TouchArea;

    // Raised after every change of state of any pin, for outside observers.
    static inline engine::Signal<const Pin&, PinState> StateChanged;

    void Start() override;
    void SetUp();
    void SetCurPinState(PinState newState, bool isStartUp);
    PinState GetCurPinState() const { return CurPinState; }
    void TogglePushAndPull();
    void TriggerPull();
    // Pushes the pin back in (the level does it to every pin when it is won).
    virtual void TriggerPush();
    // Called every frame by the level with the result of its rest test.
    virtual void UpdateLogic(bool allBallsStopped);
    void CalcLeavingBalls();
    static bool AreBallsConnected(const Ball& ball1, const Ball& ball2);
    void MoveContainer(const glm::vec3& destLocalPos);
    bool CanShowNux() const;
    engine::Routine OnDestroyPin();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void PushIn(bool isStartUp);
    void PullOut(bool isStartUp);
    void SpawnDestroyEffect() const;
};

}  // namespace tavimo
