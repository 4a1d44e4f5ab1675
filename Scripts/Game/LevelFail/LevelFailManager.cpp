#include "Scripts/Game/LevelFail/LevelFailManager.h"

#include <algorithm>
#include <limits>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "Settings/Scripts/BallSymbolsSetting.h"
#include "engine/ui/Canvas.h"

namespace tavimo {

void LevelFailManager::OnLevelFailed() {
    if (LevelText) LevelText->SetText("Level " + std::to_string(LocalDataManager::Instance().CurLevelIdx + 1));
    const PlayerHand::Overflow& overflow = PlayerHand::Instance().LastOverflow;
    if (CountText) CountText->SetText(CountCaption(static_cast<int>(overflow.ballPositions.size()), overflow.freeSlots));
    ShowTray();
    if (SymbolsOffer) {
        // The board's balls and the group that overflowed, which may have left it already.
        std::vector<int> types(overflow.ballTypes.begin(), overflow.ballTypes.end());
        for (const engine::Ref<Ball>& ball : BallsManager::Instance().GetBalls())
            if (ball) types.push_back(ball->BallType);
        SymbolsOffer->SetActive(!BallSymbolsSetting::Instance().ShowSymbols && HoldsHardPair(types));
    }
    // What the card shows is settled now, the offer under it or not: it is measured for this
    // loss, and keeps that size and place while it is up (the offer goes when pressed).
    if (CardFit) {
        CardFit->Floor = -std::numeric_limits<float>::infinity();
        CardFit->Measure();
        CardFit->Follow();
    }
}

void LevelFailManager::KeepClearAbove(float screenY) {
    if (!CardFit) return;
    const engine::Canvas* canvas = CardFit->GetComponentInParent<engine::Canvas>(true);
    const float units = canvas ? canvas->GetScaleFactor() : 0.0f;  // screen pixels per canvas unit
    if (!(units > 0.0f)) return;
    CardFit->Floor = screenY + kClearGap * units;
    // The panel is still hidden when the loss lays it out: the card is placed now rather than
    // when it shows.
    CardFit->Follow();
}

void LevelFailManager::TurnOnSymbols() {
    if (!BallSymbolsSetting::Instance().ShowSymbols) BallSymbolsSetting::Instance().ToggleSymbols();
    if (SymbolsOffer) SymbolsOffer->SetActive(false);
}

bool LevelFailManager::HoldsHardPair(const std::vector<int>& types) const {
    const int n = std::max(PaletteSize, 1);
    const auto holds = [&](int wanted) {
        return std::any_of(types.begin(), types.end(), [&](int type) { return ((type % n) + n) % n == wanted; });
    };
    return std::any_of(HardTypePairs.begin(), HardTypePairs.end(),
                       [&](const std::pair<int, int>& pair) { return holds(pair.first) && holds(pair.second); });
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
