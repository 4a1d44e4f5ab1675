/*
 * Passes goal events on to the lines of the panel. Awake connects handlers to the goal logic's
 * three signals; a new goal chooses which lines show, and later events reach the line of one ball
 * type. The line list is indexed by ball type, and a type without a line is passed over.
 */
#include "Scripts/Game/Goal/GoalUiManager.h"

#include "Scripts/Game/Goal/GoalLogicManager.h"
#include "engine/core/GameObject.h"

namespace tavimo {

void GoalUiManager::Awake() {
    // An instance that fails to register must not subscribe, or it would handle each event as
    // well.
    if (!RegisterSingleton()) return;
    SubscribeToGoalLogic();
}

// The panel never unsubscribes; the handlers hold it by Ref, so a panel destroyed before
// the goal logic is skipped rather than called.
void GoalUiManager::SubscribeToGoalLogic() {
    GoalLogicManager& logic = GoalLogicManager::Instance();
    const engine::Ref<GoalUiManager> self(this);
    logic.OnGoalMetaInit.Connect([self](GoalMeta& meta) {
        if (self) self->OnGoalMetaInit(meta);
    });
    logic.OnGoalMetaChanged.Connect([self](GoalMeta& meta, std::int32_t type) {
        if (self) self->OnGoalMetaChanged(meta, type);
    });
    logic.OnGoalTriggerEfx.Connect([self](GoalMeta& meta, std::int32_t type) {
        if (self) self->OnGoalTriggerEfx(meta, type);
    });
}

GoalUiEntryManager* GoalUiManager::LineOf(std::int32_t ballType) const {
    // The negative check matters because the cast below would turn -1 into a huge index.
    if (ballType < 0 || ballType >= static_cast<std::int32_t>(GoalUiEntryMgrs.size())) return nullptr;
    return GoalUiEntryMgrs[static_cast<std::size_t>(ballType)].Get();
}

void GoalUiManager::OnGoalMetaInit(GoalMeta& goalMeta) {
    // All lines are hidden first, so types of the previous goal that the new one lacks do not stay
    // on the panel.
    for (const auto& line : GoalUiEntryMgrs)
        if (line) line->GetGameObject().SetActive(false);
    for (const auto& entry : goalMeta.Entries) {
        if (GoalUiEntryManager* line = LineOf(entry->BlockType)) {
            line->GetGameObject().SetActive(true);
            line->Init(*entry);
        }
    }
}

void GoalUiManager::OnGoalMetaChanged(GoalMeta& goalMeta, std::int32_t ballType) {
    // Types are distinct within a goal, so at most one entry matches; a type the goal lacks
    // changes nothing.
    for (const auto& entry : goalMeta.Entries)
        if (entry->BlockType == ballType)
            if (GoalUiEntryManager* line = LineOf(ballType)) line->UpdateUi(*entry);
}

void GoalUiManager::OnGoalTriggerEfx(GoalMeta& goalMeta, std::int32_t ballType) {
    for (const auto& entry : goalMeta.Entries)
        if (entry->BlockType == ballType)
            if (GoalUiEntryManager* line = LineOf(ballType)) line->TriggerEfx();
}

}  // namespace tavimo
