#pragma once
#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace tavimo {

class PlayerHand;

// The tray's body and the bezel round it, kept as wide as the row of slots the tray holds.
// The frame does not belong to any slot, so it stays still while a slot pulses or wobbles.
class TrayFrame : public engine::Behaviour {
public:
    engine::Ref<PlayerHand> Tray;
    engine::Ref<engine::SpriteRenderer> Body;
    engine::Ref<engine::SpriteRenderer> Bezel;

    // The side of a slot's well, and the room round the row of wells, in world units: the
    // body's on each side, then the bezel's.
    static constexpr float kWellSize = 0.95f;
    static constexpr float kBodyMargin = 0.17f;
    static constexpr float kBezelWidth = 0.09f;
    static constexpr float kHeight = 1.35f;

    void LateUpdate() override;
    // The sizes for a row of `slots` slots.
    void Fit(std::size_t slots);

private:
    std::size_t fitted_ = static_cast<std::size_t>(-1);
};

}  // namespace tavimo
