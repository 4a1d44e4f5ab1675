#pragma once
#include <memory>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace tavimo {

// The templates and the palette that the scene's managers copy from. They live outside the
// scene, for as long as the program runs.
struct GameTemplates {
    GameTemplates();

    engine::Template ball{"Ball"};
    engine::Template dropperTile{"BallsSpawnerEntry"};
    engine::Template ballExplosion{"BallExplosion"};
    engine::Template splash{"Splash"};
    engine::Template traySlot{"Spot"};
    engine::Template pinRemoval{"PinRemoval"};
    engine::Template pinGrip{"PinGrip"};
    engine::Template settingsPopUp{"SettingsPopUp"};
    std::vector<engine::MaterialPtr> ballMaterials;
    std::vector<engine::Color> ballColors;
    engine::MaterialPtr trackMaterial;
    engine::MaterialPtr trackUndersideMaterial;
    engine::MaterialPtr trackRimMaterial;
    engine::MaterialPtr pinMaterial;
    // One flying goal icon per ball type, in its colour.
    std::vector<std::unique_ptr<engine::Template>> goalIcons;

    std::vector<engine::Template*> GoalIconTemplates() const;

    static constexpr float kBallRadius = 0.25f;
};

}  // namespace tavimo
