#include "Scripts/Game/Player/PlayerInput.h"

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/GameState.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Nux/NuxManager.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/input/Input.h"
#include "engine/physics3d/RayCollider.h"
#include "engine/physics3d/Physics.h"

namespace tavimo {

using engine::Input;
using engine::TouchPhase;

void PlayerInput::Awake() {
    if (!RegisterSingleton()) return;
    MainCamera = engine::Camera::Main();
}

// The camera slide-in of a tutorial does not gate taps: only the states and the pop-up do.
bool PlayerInput::IsPlaying() {
    if (GameStateManager::Instance().CurGameState != GameState::InGame) return false;
    const InGameManager& inGame = InGameManager::Instance();
    return inGame.CurInGameState == InGameState::InGame && !inGame.IsAnyPopUpVisible();
}

void PlayerInput::Update() {
    if (IsPlaying()) ProcessInput();
}

void PlayerInput::ProcessInput() {
    if (!Input::IsTouchMode()) {
        TouchPhase phase;
        if (Input::GetMouseButtonDown(0))
            phase = TouchPhase::Began;
        else if (Input::GetMouseButton(0))
            phase = TouchPhase::Moved;
        else if (Input::GetMouseButtonUp(0))
            phase = TouchPhase::Ended;
        else
            return;
        ProcessTouchInput(phase, Input::GetMousePosition());
        return;
    }
    if (Input::GetTouchCount() <= 0) return;
    const engine::Touch touch = Input::GetTouch(0);  // other fingers are ignored
    ProcessTouchInput(touch.phase, glm::vec3(touch.position, 0.0f));
}

void PlayerInput::ProcessTouchInput(TouchPhase phase, const glm::vec3& touchPos) {
    if (phase != TouchPhase::Began) return;
    InteractingPin.Reset();
    // A camera made after this component woke is picked up at the first tap.
    if (!MainCamera) MainCamera = engine::Camera::Main();
    if (!MainCamera) return;
    const engine::Ray ray = MainCamera->ScreenPointToRay(touchPos);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, engine::Physics::Infinity, Constants::PinLayerMask, hit)) return;
    // A pin-layer box of no pin stops the ray all the same: nothing behind it is tried.
    InteractingPin = hit.collider->GetComponentInParent<Pin>();
    if (!InteractingPin) return;
    InteractingPin->TogglePushAndPull();
    NuxManager::Instance().SetCurNuxState(NuxState::Hidden);
}

}  // namespace tavimo
