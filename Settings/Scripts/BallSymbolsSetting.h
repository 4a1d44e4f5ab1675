#pragma once
#include <string>
#include <vector>

#include "Scripts/Framework/QuelmSingleton.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace tavimo {

// Whether each ball carries the symbol of its type, for players who tell colours apart
// poorly. Off unless the player switches it on in the settings pop-up; kept in the
// preference store under its own key.
class BallSymbolsSetting : public QuelmSingleton<BallSymbolsSetting> {
public:
    std::string SymbolsKey = "ball_symbols";
    std::vector<std::string> SymbolsSprites{"symbols-off", "symbols-on"};  // [0] off, [1] on
    engine::Ref<engine::Image> SymbolsToggleBtnImg;  // the pop-up's button, once it exists
    bool ShowSymbols = false;

    void Start() override;

    void ToggleSymbols();
    // Shows the state on the pop-up's button and on every ball on the board.
    void ApplySymbols();
};

}  // namespace tavimo
