/*
 * Disables the mesh renderers that a single search at start finds; renderers added later are not
 * touched.
 */
#include "Scripts/Framework/HideAllMeshes.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace tavimo {

void HideAllMeshes::Start() {
    for (engine::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetEnabled(false);
}

}  // namespace tavimo
