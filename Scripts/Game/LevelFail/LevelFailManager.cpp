#include "Scripts/Game/LevelFail/LevelFailManager.h"

#include <algorithm>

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
    const auto [below, above] = CardReach();
    const float middle = 0.5f * static_cast<float>(engine::Screen::GetHeight());
    const engine::ScreenRect safe = engine::Screen::GetSafeArea();
    const float wanted = (screenY - middle) / scale + kClearGap + below;
    const float highest = (safe.y + safe.height - middle) / scale - above;
    Card->anchoredPosition.y = std::max(CardHomeY, std::min(wanted, highest));
}

// The card's parts are laid out round its centre, each on its own point anchor.
std::pair<float, float> LevelFailManager::CardReach() const {
    float below = 0.0f;
    float above = 0.0f;
    const engine::GameObject& card = Card->GetGameObject();
    for (int i = 0; i < card.GetChildCount(); ++i) {
        const engine::GameObject& part = card.GetChild(i);
        const auto* rect = part.GetComponent<engine::RectTransform>();
        if (!rect || !part.IsActiveSelf()) continue;
        const float bottom = rect->anchoredPosition.y - rect->sizeDelta.y * rect->pivot.y;
        const float top = bottom + rect->sizeDelta.y;
        below = std::max(below, -bottom);
        above = std::max(above, top);
    }
    return {below, above};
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
