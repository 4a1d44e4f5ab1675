#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
    // The card, at rest `CardHomeY` canvas units from the screen's middle; it rises from there
    // to clear what the loss shows on the board. It may be shrunk round its centre to fit the
    // screen (a SafeAreaFit on it), and it rises as far as it is then tall.
    engine::Ref<engine::RectTransform> Card;
    float CardHomeY = 0.0f;
    // Canvas units between the card's lowest edge and what it keeps clear of.
    static constexpr float kClearGap = 24.0f;
    // Types (modulo PaletteSize, as colours are chosen) that some colour vision confuses.
    std::vector<std::pair<int, int>> HardTypePairs;
    int PaletteSize = 1;

    void OnLevelFailed();
    // Raises the card, as far as the screen's safe area (less the fit's margin) lets it, until
    // its lowest part (the offer under it included, when shown) lies above the screen height
    // `screenY` (pixels from the bottom).
    void KeepClearAbove(float screenY);
    // The offer's button: symbols on, and the offer goes.
    void TurnOnSymbols();
    // Whether a board holding `types` shows a hard pair.
    bool HoldsHardPair(const std::vector<int>& types) const;
    // "9 balls at once, 4 slots free"; "The tray is full" when no group overflowed.
    static std::string CountCaption(int groupSize, int freeSlots);

private:
    void ShowTray();
    // The card's own scale on this screen (1 where the reference layout fits).
    float CardScale() const;
};

}  // namespace tavimo
