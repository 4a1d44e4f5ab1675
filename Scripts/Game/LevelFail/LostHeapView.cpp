/*
 * Slides the drawn balls of a lost level from where they froze to their spread spots. The first
 * LateUpdate in the failed state records each ball's place and offset and starts the clock; later
 * frames scale those offsets by the eased progress. Leaving that state clears the record, so the
 * next loss is laid out afresh.
 */
#include "Scripts/Game/LevelFail/LostHeapView.h"

#include <algorithm>

#include "Scripts/Framework/UtilsEasing.h"
#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/LevelFail/HeapSpread.h"
#include "Scripts/Game/LevelFail/LevelFailManager.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"

namespace tavimo {

void LostHeapView::LateUpdate() {
    if (InGameManager::Instance().CurInGameState != InGameState::LevelFailed) {
        spread_.clear();
        laidOut_ = false;
        shownProgress_ = 0.0f;
        return;
    }
    if (!laidOut_) LayOut();
    const float f = Progress();
    // Once the slide has ended the progress stays the same, and the balls are not touched again.
    if (f == shownProgress_) return;
    shownProgress_ = f;
    for (const Spread& entry : spread_)
        if (Ball* ball = entry.ball.Get()) ball->ShowDisplaced(entry.offset * f);
}

float LostHeapView::Progress() const {
    const float t = static_cast<float>(engine::Time::timeAsDouble - startedAt_) / kSpreadSeconds;
    return UtilsEasing::EaseInOutQuad(std::clamp(t, 0.0f, 1.0f));
}

// Matches by exact equality, so the caller must pass the very position the ball had at layout; a
// place not recorded comes back unchanged.
glm::vec3 LostHeapView::Shown(const glm::vec3& place) const {
    for (const Spread& entry : spread_)
        if (entry.place == place) return place + entry.offset * Progress();
    return place;
}

// The frozen balls still on the board: the group the tray refused and any that froze with it.
void LostHeapView::LayOut() {
    // Set before the search, so a board with no frozen balls is not searched again each frame.
    laidOut_ = true;
    startedAt_ = engine::Time::timeAsDouble;
    std::vector<Ball*> heap;
    std::vector<glm::vec2> places;
    for (const engine::Ref<Ball>& ref : BallsManager::Instance().GetBalls()) {
        Ball* ball = ref.Get();
        if (!ball || !ball->GetIsKinematic() || ball->GetCurBallState() != BallState::InBoard) continue;
        heap.push_back(ball);
        places.emplace_back(ball->GetTransform().GetPosition());
    }
    if (heap.empty()) return;
    const float radius = heap.front()->ShownRadius;
    // With a radius of 0.5 the spacing is 1.1, and a HalfWidth of 5.2 fits floor(10.4 / 1.1) + 1 =
    // 10 balls in a row.
    const std::vector<glm::vec2> spots = HeapSpread::Spots(places, kSpacingInRadii * radius, HalfWidth, FloorY);
    for (std::size_t i = 0; i < heap.size(); ++i) {
        const glm::vec3 place = heap[i]->GetTransform().GetPosition();
        spread_.push_back({heap[i], place, glm::vec3(spots[i] - places[i], 0.0f)});
    }
    // Reads spread_, so it has to follow the loop that fills it.
    KeepPanelClear(radius);
}

// The panel comes up a little later; it is placed now above the row's highest ball (and the
// outline round it), as the row will stand.
void LostHeapView::KeepPanelClear(float radius) const {
    if (!Panel || !Camera) return;
    float top = 0.0f;
    for (const Spread& entry : spread_) {
        const glm::vec3 highest = entry.place + entry.offset + glm::vec3(0.0f, radius * 1.25f, 0.0f);
        top = std::max(top, Camera->WorldToScreenPoint(highest).y);
    }
    Panel->KeepClearAbove(top);
}

}  // namespace tavimo
