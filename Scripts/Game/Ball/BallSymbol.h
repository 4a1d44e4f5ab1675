#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Scripts/Framework/RotationResetter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace tavimo {

// The symbol of a ball's type, drawn on the ball (and so in the tray) while the player has
// symbols switched on. Symbols are chosen like colours: type modulo their count, each drawn
// at its own scale of the sprite's size (a shape that fills its square is drawn smaller). A
// shown symbol is held upright while its ball rolls (a turned square would read as a
// diamond) and sits on the ball's side that faces the camera, so that in the camera's
// perspective it lies on the ball's middle wherever the ball is on screen.
class BallSymbol : public engine::Behaviour {
public:
    std::vector<std::string> Symbols;
    std::vector<float> Scales;  // by symbol; missing ones are 1
    engine::Ref<engine::SpriteRenderer> CurSpriteRenderer;
    engine::Ref<RotationResetter> Upright;

    void Start() override { Refresh(); }
    void LateUpdate() override;
    void Refresh();

private:
    glm::vec2 fullSize_{0.0f};  // the sprite's size at scale 1, taken from the template
    float lift_ = -1.0f;         // how far in front of the ball's centre the symbol sits
};

}  // namespace tavimo
