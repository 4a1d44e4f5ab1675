#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"

namespace tavimo {

// Debugging aid: a line along each vertex normal of its mesh, every physics step, shown only
// while the engine's debug lines are switched on.
class NormalsVisualizer : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> CurMeshFilter;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace tavimo
