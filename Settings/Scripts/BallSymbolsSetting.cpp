/*
 * Keeps one on/off choice in step between PlayerPrefs, the settings button and the symbols on the
 * balls; a toggle flips it, stores it and then applies it.
 */
#include "Settings/Scripts/BallSymbolsSetting.h"

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallSymbol.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/prefs/PlayerPrefs.h"

namespace tavimo {

void BallSymbolsSetting::Start() {
    // Without a stored key the symbols stay off; a stored non-zero number means on.
    ShowSymbols = engine::PlayerPrefs::HasKey(SymbolsKey) && engine::PlayerPrefs::GetInt(SymbolsKey) != 0;
    ApplySymbols();
}

void BallSymbolsSetting::ToggleSymbols() {
    ShowSymbols = !ShowSymbols;
    engine::PlayerPrefs::SetInt(SymbolsKey, ShowSymbols ? 1 : 0);
    ApplySymbols();
}

void BallSymbolsSetting::ApplySymbols() {
    // Index 1 needs two sprites, so a shorter list leaves the button as it is.
    if (SymbolsToggleBtnImg && SymbolsSprites.size() >= 2) SymbolsToggleBtnImg->SetSprite(SymbolsSprites[ShowSymbols ? 1 : 0]);
    for (const engine::Ref<Ball>& ball : BallsManager::Instance().GetBalls())
        if (ball)
            if (auto* symbol = ball->GetComponentInChildren<BallSymbol>()) symbol->Refresh();
}

}  // namespace tavimo
