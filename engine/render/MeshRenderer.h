#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object, one material per sub-mesh.
class MeshRenderer : public Renderer {
public:
    Bounds GetBounds() const override;
};

}  // namespace engine
