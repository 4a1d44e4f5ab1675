#include "Scripts/Game/LevelFail/LevelFailManager.h"

#include <algorithm>

#include "Scripts/Framework/LayoutBounds.h"
#include "Scripts/Framework/SafeAreaFit.h"
#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "Settings/Scripts/BallSymbolsSetting.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/Canvas.h"

namespace tavimo {

void LevelFailManager::OnLevelFailed() {
    if (LevelText) LevelText->SetText("Level " + std::to_string(LocalDataManager::Instance().CurLevelIdx + 1));
    const PlayerHand::Overflow& overflow = PlayerHand::Instance().LastOverflow;
    if (CountText) CountText->SetText(CountCaption(static_cast<int>(overflow.ballPositions.size()), overflow.freeSlots));
    ShowTray();
    if (Card) Card->anchoredPosition.y = CardHomeY;
    if (SymbolsOffer) {
        // The board's balls and the group that overflowed, which may have left it already.
        std::vector<int> types(overflow.ballTypes.begin(), overflow.ballTypes.end());
        for (const engine::Ref<Ball>& ball : BallsManager::Instance().GetBalls())
            if (ball) types.push_back(ball->BallType);
        SymbolsOffer->SetActive(!BallSymbolsSetting::Instance().ShowSymbols && HoldsHardPair(types));
    }
}

void LevelFailManager::KeepClearAbove(float screenY) {
    if (!Card) return;
    const engine::Canvas* canvas = Card->GetComponentInParent<engine::Canvas>(true);
    const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
    if (!(scale > 0.0f)) return;
    const float shrink = CardScale();
    const engine::RectTransform::Rect reach = LayoutBounds::Of(Card->GetGameObject(), false);
    const float middle = 0.5f * static_cast<float>(engine::Screen::GetHeight());
    const engine::ScreenRect safe = engine::Screen::GetSafeArea();
    const float wanted = (screenY - middle) / scale + kClearGap - reach.min.y * shrink;
    const float highest = (safe.y + safe.height - middle) / scale - SafeAreaFit::Margin - reach.max.y * shrink;
    Card->anchoredPosition.y = std::max(CardHomeY, std::min(wanted, highest));
}

// The panel is still hidden when the loss lays it out, so its fit to this screen is brought
// up to date here rather than read from the last time it was shown.
float LevelFailManager::CardScale() const {
    if (auto* fit = Card->GetComponent<SafeAreaFit>()) return fit->Follow();
    return Card->GetTransform().GetLocalScale().y;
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
