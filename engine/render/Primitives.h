#pragma once
#include "engine/render/Mesh.h"

namespace engine {

// Shared meshes the game builds its looks from. Each is made once and shared, so every
// renderer of it lands in the same instanced draw.
class Primitives {
public:
    // A unit-diameter sphere with normals and uvs, centred on the origin.
    static MeshPtr Sphere();
    // A unit square in the xy plane facing -z (towards the camera), uv (0,0) at the bottom left.
    static MeshPtr Quad();
};

}  // namespace engine
