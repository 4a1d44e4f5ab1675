#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace tavimo {

class LostHeapView;
class PlayerHand;

// Why a level was just lost, drawn on the board: the tray's free wells and the places of the
// group that needed more of them, outlined in the accent colour and flashing twice as the
// level is lost. The group is outlined round its balls as they are drawn (spread apart once the
// level is lost). Nothing shows while no group has overflowed.
class TrayOverflowMarks : public engine::Behaviour {
public:
    engine::Ref<PlayerHand> Tray;
    // Where the lost heap's balls are drawn now; the group is outlined there.
    engine::Ref<LostHeapView> Heap;

    static constexpr float kFlashSeconds = 0.5f;
    // How far the group's outline reaches past its balls' centres, in ball radii.
    static constexpr float kOutlineReach = 1.3f;

    void LateUpdate() override;
    // The marks' opacity `seconds` after the loss: two flashes, then steady.
    static float Opacity(double seconds);

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> marks_;

    void PlaceGroupOutline(std::size_t index, const std::vector<glm::vec3>& balls, float opacity);
    void Place(std::size_t index, const glm::vec3& at, const std::string& sprite, glm::vec2 size, float opacity);
};

}  // namespace tavimo
