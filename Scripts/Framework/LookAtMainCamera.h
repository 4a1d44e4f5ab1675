#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace tavimo {

// Keeps a world-space canvas facing the main camera.
class LookAtMainCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::Canvas> MainCanvas;

    void Start() override;
    void Update() override;
};

}  // namespace tavimo
