#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace tavimo {

// One preview tile of a dropper.
class BallsSpawnerEntry : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> CurSpriteRenderer;

    void ApplyCol(const engine::Color& col);
};

}  // namespace tavimo
