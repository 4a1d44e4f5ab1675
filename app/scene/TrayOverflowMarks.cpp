#include "app/scene/TrayOverflowMarks.h"

#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "Scripts/Game/LevelFail/LostHeapView.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "app/look/GameStyle.h"
#include "app/scene/GameTemplates.h"
#include "app/scene/TrayFrame.h"
#include "engine/loop/Time.h"

namespace tavimo {
namespace {

// Just in front of the wells, and of the balls' middle plane (the group's outline lies
// clear of its balls): the camera sees in perspective, so a mark much nearer to it would
// stand off the place it marks.
constexpr float kInFront = -0.02f;
constexpr float kFlashesPerSecond = 4.0f;

}  // namespace

float TrayOverflowMarks::Opacity(double seconds) {
    if (seconds < 0.0 || seconds >= kFlashSeconds) return 1.0f;
    return static_cast<float>(0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * kFlashesPerSecond * seconds));
}

void TrayOverflowMarks::LateUpdate() {
    std::size_t used = 0;
    if (const PlayerHand* tray = Tray.Get(); tray && !tray->LastOverflow.ballPositions.empty()) {
        const PlayerHand::Overflow& overflow = tray->LastOverflow;
        const float opacity = Opacity(engine::Time::timeAsDouble - overflow.at);
        for (const engine::Ref<PlayerHandSlot>& slot : tray->Spots)
            if (slot && slot->IsEmpty()) {
                const glm::vec3 at = slot->GetTransform().GetPosition() + glm::vec3(0.0f, 0.0f, kInFront);
                Place(used++, at, "slot-free", glm::vec2(TrayFrame::kWellSize), opacity);
            }
        PlaceGroupOutline(used++, overflow.ballPositions, opacity);
    }
    for (std::size_t i = used; i < marks_.size(); ++i)
        if (marks_[i]) marks_[i]->SetEnabled(false);
}

// One rounded outline round the whole group, clear of its balls: a heap of overlapping balls
// reads as one thing that did not fit.
void TrayOverflowMarks::PlaceGroupOutline(std::size_t index, const std::vector<glm::vec3>& balls, float opacity) {
    const auto shown = [this](const glm::vec3& place) { return Heap ? Heap->Shown(place) : place; };
    glm::vec3 low = shown(balls.front());
    glm::vec3 high = low;
    for (const glm::vec3& place : balls) {
        const glm::vec3 at = shown(place);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    const float margin = GameTemplates::kBallRadius * 2.0f * kOutlineReach;
    const glm::vec2 size{high.x - low.x + margin, high.y - low.y + margin};
    Place(index, (low + high) * 0.5f + glm::vec3(0.0f, 0.0f, kInFront), "overflow-ring", size, opacity);
}

void TrayOverflowMarks::Place(std::size_t index, const glm::vec3& at, const std::string& sprite, glm::vec2 size, float opacity) {
    if (index >= marks_.size()) marks_.emplace_back(&engine::SpriteRenderer::AddChild(GetGameObject(), "OverflowMark", sprite, size));
    engine::SpriteRenderer& mark = *marks_[index];
    mark.sprite = sprite;
    mark.size = size;
    mark.color = engine::Color{1.0f, 1.0f, 1.0f, opacity};
    mark.GetTransform().SetPosition(at);
    mark.SetEnabled(true);
}

}  // namespace tavimo
