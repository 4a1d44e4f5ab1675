#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Framework/SafeAreaFit.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tavimo {

// Captions the level-failed panel and shows the tray as it was lost: its held balls, its
// free wells marked, and how many balls came at once against how many slots were free.
// When the level held two types whose colours some players find hard to tell apart and the
// symbols are off, it also offers to switch the symbols on.
// There is no tutorial variant: a lost tutorial reads "Level -2", "Level -1" or "Level 0".
class LevelFailManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> CountText;
    std::vector<engine::Ref<engine::Image>> TrayBalls;  // the panel's wells, left to right
    std::vector<engine::Ref<engine::Image>> FreeMarks;
    engine::Ref<engine::GameObject> SymbolsOffer;
    // The card (what it shows, the offer under it included) kept inside the screen; it rises
    // from its place to clear what the loss shows on the board, and shrinks where rising is
    // not enough (a landscape window).
    engine::Ref<SafeAreaFit> CardFit;
    // Canvas units between the card's lowest edge and what it keeps clear of.
    static constexpr float kClearGap = 24.0f;
    // Types (modulo PaletteSize, as colours are chosen) that some colour vision confuses.
    std::vector<std::pair<int, int>> HardTypePairs;
    int PaletteSize = 1;

    void OnLevelFailed();
    // Keeps the card's lowest part (the offer under it included, when shown) above the screen
    // height `screenY` (pixels from the bottom), inside the screen's safe area.
    void KeepClearAbove(float screenY);
    // The offer's button: symbols on, and the offer goes.
    void TurnOnSymbols();
    // Whether a board holding `types` shows a hard pair.
    bool HoldsHardPair(const std::vector<int>& types) const;
    // "9 balls at once, 4 slots free"; "The tray is full" when no group overflowed.
    static std::string CountCaption(int groupSize, int freeSlots);

private:
    void ShowTray();
};

}  // namespace tavimo
