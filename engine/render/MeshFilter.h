#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter : public Component {
public:
    MeshPtr sharedMesh;
};

}  // namespace engine
