#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tavimo {

// Fills in the level-complete panel: the tutorial or the regular variant, and its caption.
class LevelCompleteManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TutorialGo;
    engine::Ref<engine::GameObject> LvlCompleteGo;
    engine::Ref<engine::Text> LevelText;

    void OnLvlComplete();
};

}  // namespace tavimo
