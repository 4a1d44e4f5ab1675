/*
 * Shows the sprite for the parent ball's type and follows the player's symbol setting.
 */
#include "Scripts/Game/Ball/BallSymbol.h"

#include "Scripts/Game/Ball/Ball.h"
#include "Settings/Scripts/BallSymbolsSetting.h"
#include "engine/core/GameObject.h"

namespace tavimo {

void BallSymbol::Refresh() {
    const Ball* ball = GetGameObject().GetComponentInParent<Ball>();
    if (!CurSpriteRenderer || !ball || Symbols.empty()) return;
    const auto count = static_cast<std::int64_t>(Symbols.size());
    const auto type = static_cast<std::int64_t>(ball->BallType);
    // The second modulo keeps negative types in range: with 4 symbols, type -1 gives -1, then 3.
    CurSpriteRenderer->sprite = Symbols[static_cast<std::size_t>(((type % count) + count) % count)];
    const bool shown = BallSymbolsSetting::Instance().ShowSymbols;
    CurSpriteRenderer->SetEnabled(shown);
    if (Upright) Upright->SetEnabled(shown);
}

}  // namespace tavimo
