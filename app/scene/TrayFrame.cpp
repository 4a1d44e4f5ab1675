/*
 * Compares the tray's slot count with the last fitted one each frame and resizes two sprites when
 * they differ.
 */
#include "app/scene/TrayFrame.h"

#include "Scripts/Game/Player/PlayerHand.h"

namespace tavimo {

void TrayFrame::LateUpdate() {
    if (Tray && Tray->Spots.size() != fitted_) Fit(Tray->Spots.size());
}

void TrayFrame::Fit(std::size_t slots) {
    fitted_ = slots;
    // Three slots give two gaps plus one well; the test for zero keeps the unsigned subtraction
    // from wrapping.
    const float row = PlayerHand::SpotsGap * static_cast<float>(slots > 0 ? slots - 1 : 0) + kWellSize;
    const glm::vec2 body{row + 2.0f * kBodyMargin, kHeight};
    // An empty tray shows no frame.
    for (engine::SpriteRenderer* part : {Body.Get(), Bezel.Get()})
        if (part) part->SetEnabled(slots > 0);
    if (Body) Body->size = body;
    if (Bezel) Bezel->size = body + glm::vec2(2.0f * kBezelWidth);
}

}  // namespace tavimo
