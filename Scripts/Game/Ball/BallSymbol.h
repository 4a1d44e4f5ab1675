#pragma once
#include <string>
#include <vector>

#include "Scripts/Framework/RotationResetter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace tavimo {

// The symbol of a ball's type, drawn on the ball (and so in the tray) while the player has
// symbols switched on. Symbols are chosen like colours: type modulo their count. A shown
// symbol is held upright while its ball rolls: a turned square would read as a diamond.
class BallSymbol : public engine::Behaviour {
public:
    std::vector<std::string> Symbols;
    engine::Ref<engine::SpriteRenderer> CurSpriteRenderer;
    engine::Ref<RotationResetter> Upright;

    void Start() override { Refresh(); }
    void Refresh();
};

}  // namespace tavimo
