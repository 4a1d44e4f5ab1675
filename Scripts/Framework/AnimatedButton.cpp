/*
 * Turns one accepted left click into an animator trigger, a delayed onClick and a timed block.
 * OnPointerClick sets blockInput and starts two separate routines: the one from Press raises
 * onClick after ActionDelay, the other clears the flag after BlockDuration. Press can also be
 * called directly, and then it neither reads nor sets blockInput.
 */
#include "Scripts/Framework/AnimatedButton.h"

#include "engine/core/GameObject.h"

namespace tavimo {

void AnimatedButton::Start() { animator = GetComponent<engine::Animator>(); }

void AnimatedButton::OnEnable() {
    // Drops a block that was still set when the button was last disabled.
    blockInput = false;
    SetAlpha(1.0f);
}

void AnimatedButton::OnDisable() { SetAlpha(0.5f); }

void AnimatedButton::SetAlpha(float alpha) {
    if (!ButtonImg) return;
    engine::Color color = ButtonImg->GetColor();
    color.a = alpha;
    ButtonImg->SetColor(color);
}

bool AnimatedButton::OnPointerClick(engine::PointerButton button) {
    // Nothing on a switched-off object can be pressed.
    if (!IsActiveAndEnabled()) return false;
    if (button != engine::PointerButton::Left || !interactable || blockInput) return false;
    blockInput = true;
    Press();
    StartCoroutine(UnblockAfterDelay());
    return true;
}

void AnimatedButton::Press() {
    if (!IsActiveAndEnabled()) return;
    if (animator) animator->SetTrigger(PressedTrigger);
    StartCoroutine(InvokeAfterDelay());
}

engine::Routine AnimatedButton::UnblockAfterDelay() {
    co_await engine::WaitForSeconds{BlockDuration};
    blockInput = false;
}

engine::Routine AnimatedButton::InvokeAfterDelay() {
    co_await engine::WaitForSeconds{ActionDelay};
    onClick.Invoke();
}

}  // namespace tavimo
