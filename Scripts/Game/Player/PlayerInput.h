#pragma once
#include <glm/vec3.hpp>

#include "Scripts/Framework/QuelmSingleton.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"

namespace tavimo {

class Pin;

// The only input of a level: a tap on a pin pulls it out or pushes it back in. The press is
// cast from the main camera against the pin layer; only the start of a press acts.
class PlayerInput : public QuelmSingleton<PlayerInput> {
public:
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<Pin> InteractingPin;  // the pin hit by the last press

    void Awake() override;
    void Update() override;

    void SetUp() { InteractingPin.Reset(); }
    void ProcessInput();
    void ProcessTouchInput(engine::TouchPhase phase, const glm::vec3& touchPos);

private:
    static bool IsPlaying();
};

}  // namespace tavimo
