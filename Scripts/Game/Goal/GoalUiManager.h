#pragma once
#include <cstdint>
#include <vector>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Goal/GoalMeta.h"
#include "Scripts/Game/Goal/GoalUiEntryManager.h"

namespace tavimo {

// The goal panel: one line per ball type, driven by the goal logic's events.
class GoalUiManager : public QuelmSingleton<GoalUiManager> {
public:
    // Line i shows ball type i.
    std::vector<engine::Ref<GoalUiEntryManager>> GoalUiEntryMgrs;

    void Awake() override;

    void OnGoalMetaInit(GoalMeta& goalMeta);
    void OnGoalMetaChanged(GoalMeta& goalMeta, std::int32_t ballType);
    void OnGoalTriggerEfx(GoalMeta& goalMeta, std::int32_t ballType);

private:
    void SubscribeToGoalLogic();
    GoalUiEntryManager* LineOf(std::int32_t ballType) const;
};

}  // namespace tavimo
