#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace tavimo {

// Sizes the backdrop behind the board to the camera and picks its look by level.
class EnvironmentManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> ContainerGo;
    std::vector<engine::MaterialPtr> EnvMats;

    void SetUp();

private:
    friend struct EnvironmentManagerTestPeer;
    // Scales the backdrop to cover the view of a camera at that distance from the origin.
    void FitToCamera(float cameraDistance, float verticalFovDegrees, float aspect);
    void ApplyLevelMaterial();
};

}  // namespace tavimo
