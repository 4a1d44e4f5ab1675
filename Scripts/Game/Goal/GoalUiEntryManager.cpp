/*
 * Switches one goal line between its number and its done look. Init brings back the number, and
 * UpdateUi follows DisplayCt down until it reaches zero. After that UpdateUi returns early, so
 * late updates neither change the line nor replay its pop.
 */
#include "Scripts/Game/Goal/GoalUiEntryManager.h"

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"

namespace tavimo {
namespace {

template <class T>
void SetShown(const engine::Ref<T>& target, bool shown) {
    // Parts left unset are skipped, so a line need not have all of them.
    if (!target) return;
    // The choice is made at compile time, so each type only needs the call its own branch uses.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        target->SetActive(shown);
    else
        target->GetGameObject().SetActive(shown);
}

}  // namespace

void GoalUiEntryManager::Init(const GoalMetaEntry& entry) {
    IsTargetCleared = false;
    ShowDone(false);
    if (TargetText) TargetText->SetText(std::to_string(entry.DisplayCt));
}

void GoalUiEntryManager::UpdateUi(const GoalMetaEntry& entry) {
    if (IsTargetCleared) return;
    if (TargetText) TargetText->SetText(std::to_string(entry.DisplayCt));
    IsTargetCleared = entry.DisplayCt <= 0;
    ShowDone(IsTargetCleared);
    if (TargetTextAnimator) TargetTextAnimator->SetTrigger(TriggerPop);
}

// A done line shows its tick and glow instead of the number and its backing.
void GoalUiEntryManager::ShowDone(bool done) {
    SetShown(GlowImg, done);
    SetShown(TickImgGO, done);
    SetShown(TargetText, !done);
    SetShown(TargetTextImg, !done);
}

}  // namespace tavimo
