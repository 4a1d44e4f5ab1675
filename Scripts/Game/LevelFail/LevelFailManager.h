#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tavimo {

// Captions the level-failed panel. There is no tutorial variant: a lost tutorial reads
// "Level -2", "Level -1" or "Level 0".
class LevelFailManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> LevelText;

    void OnLevelFailed();
};

}  // namespace tavimo
