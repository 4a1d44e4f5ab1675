#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Color.h"
#include "engine/ui/Animator.h"

namespace tavimo {

class GoalUiManager;
class GoalCollectEfxManager;

// The goal panel (one line per ball type of the palette) and one pool of flying icons per
// ball type, as scene data. Nothing in play starts a goal, so the lines start hidden.
struct GoalInterface {
    GoalUiManager* panel = nullptr;
    engine::Animator* statsAnimator = nullptr;  // shows and hides the whole panel
    std::vector<GoalCollectEfxManager*> pools;  // indexed by ball type

    // Builds both under `screen`, an interface element covering the canvas; icons copy
    // iconTemplates[type].
    static GoalInterface Build(engine::GameObject& screen, const std::vector<engine::Color>& palette,
                               const std::vector<engine::Template*>& iconTemplates);
    // One flying icon in a ball type's colour, with its flight curves.
    static void BuildIconTemplate(engine::GameObject& root, const engine::Color& color);
};

}  // namespace tavimo
