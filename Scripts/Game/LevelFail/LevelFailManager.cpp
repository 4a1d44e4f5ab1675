#include "Scripts/Game/LevelFail/LevelFailManager.h"

#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/Player/PlayerHand.h"

namespace tavimo {

void LevelFailManager::OnLevelFailed() {
    if (LevelText) LevelText->SetText("Level " + std::to_string(LocalDataManager::Instance().CurLevelIdx + 1));
    const PlayerHand::Overflow& overflow = PlayerHand::Instance().LastOverflow;
    if (CountText) CountText->SetText(CountCaption(static_cast<int>(overflow.ballPositions.size()), overflow.freeSlots));
    ShowTray();
}

std::string LevelFailManager::CountCaption(int groupSize, int freeSlots) {
    if (groupSize <= 0) return "The tray is full";
    const std::string balls = std::to_string(groupSize) + (groupSize == 1 ? " ball" : " balls") + " at once, ";
    if (freeSlots <= 0) return balls + "no slot free";
    return balls + std::to_string(freeSlots) + (freeSlots == 1 ? " slot free" : " slots free");
}

// The panel's wells as the tray's slots stood: a ball where one was held, a marked empty well
// where a slot was free.
void LevelFailManager::ShowTray() {
    const std::vector<engine::Ref<PlayerHandSlot>>& slots = PlayerHand::Instance().Spots;
    for (std::size_t i = 0; i < TrayBalls.size(); ++i) {
        const bool exists = i < slots.size() && slots[i];
        const bool held = exists && !slots[i]->IsEmpty();
        if (TrayBalls[i]) TrayBalls[i]->GetGameObject().SetActive(held);
        if (i < FreeMarks.size() && FreeMarks[i]) FreeMarks[i]->GetGameObject().SetActive(exists && !held);
    }
}

}  // namespace tavimo
