#pragma once
#include "Scripts/Game/LevelFiles/LevelData.h"
#include "engine/render/Mesh.h"

namespace tavimo {

// The wider band drawn behind a track's baked strip, so that a track reads as a solid bar
// with a darker edge rather than a thin line. Made from the baked mesh at load time: it is
// a look only, with no collider, and changes nothing the level files store.
class TrackRim {
public:
    TrackRim() = delete;

    // How far the band reaches past each edge of the strip, in world units.
    static constexpr float kOverhang = 0.07f;

    // A flat band under the strip's edges, widened by kOverhang on both sides and laid at the
    // strip's far face, facing the camera. Empty for a mesh of fewer than two points.
    static engine::MeshPtr Build(const TrackMeshData& strip);
};

}  // namespace tavimo
