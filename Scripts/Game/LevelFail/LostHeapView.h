#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace tavimo {

class Ball;
class LevelFailManager;

// After a loss, the balls that froze on the board are drawn spread apart, so that a heap
// of overlapping balls becomes a row the player can read, symbols and all; the failed
// panel is then laid out clear of it. Only the drawing moves: every ball keeps its place,
// and the loss, its timing and everything logged are as they were.
class LostHeapView : public engine::Behaviour {
public:
    engine::Ref<LevelFailManager> Panel;
    engine::Ref<engine::Camera> Camera;
    // The lowest a spread row may sit (just above the tray), and how far from the board's
    // middle a ball's centre may be shown.
    float FloorY = -8.85f;
    float HalfWidth = 5.2f;

    static constexpr float kSpreadSeconds = 0.25f;
    // Centre to centre, in drawn radii: apart, with a sliver between rims.
    static constexpr float kSpacingInRadii = 2.2f;

    void LateUpdate() override;
    // Where a ball that stood at `place` when the level was lost is drawn now.
    glm::vec3 Shown(const glm::vec3& place) const;

private:
    struct Spread {
        engine::Ref<Ball> ball;
        glm::vec3 place;
        glm::vec3 offset;
    };
    std::vector<Spread> spread_;
    bool laidOut_ = false;
    float shownProgress_ = 0.0f;
    double startedAt_ = 0.0;

    void LayOut();
    float Progress() const;
    void KeepPanelClear(float radius) const;
};

}  // namespace tavimo
