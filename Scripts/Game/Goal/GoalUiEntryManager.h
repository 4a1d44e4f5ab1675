#pragma once
#include "Scripts/Game/Goal/GoalMetaEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavimo {

// One line of the goal panel: the count still to collect, or a tick with a glow once done.
class GoalUiEntryManager : public engine::Behaviour {
public:
    static inline const int TriggerPop = engine::Animator::StringToHash("TriggerPop");

    engine::Ref<engine::Text> TargetText;
    engine::Ref<engine::Image> TargetTextImg;
    engine::Ref<engine::Animator> TargetTextAnimator;
    engine::Ref<engine::Image> GlowImg;
    engine::Ref<engine::GameObject> TickImgGO;
    bool IsTargetCleared = false;

    void Init(const GoalMetaEntry& entry);
    // Ignored once the line is done, until the next Init.
    void UpdateUi(const GoalMetaEntry& entry);
    void TriggerEfx() {}

private:
    void ShowDone(bool done);
};

}  // namespace tavimo
