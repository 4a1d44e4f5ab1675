#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace tavimo {

// What a built level copies from the game: the ball template (placed balls are copies of
// it), the dropper's preview tile, the ball palette (a placed ball keeps the material it
// is built with) and the track and pin looks. Materials left empty get plain defaults.
struct LevelAssets {
    engine::GameObject& ballPrefab;
    engine::GameObject& dropperTilePrefab;
    std::vector<engine::MaterialPtr> ballMaterials;  // by ball type, modulo its length
    engine::MaterialPtr trackMaterial;               // both faces of the strip
    engine::MaterialPtr trackUndersideMaterial;      // the strip's walls
    engine::MaterialPtr pinMaterial;
    engine::GameObject* pinRemovalEffect = nullptr;  // a template's root copied where a pin is removed
    engine::GameObject* pinGrip = nullptr;           // a template's root copied onto each pin's pull end
    engine::MaterialPtr trackRimMaterial = nullptr;  // the band behind each track; none: no band
};

}  // namespace tavimo
