#pragma once
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace tavimo {

// A button that answers a press at once with its press animation, runs its action 0.1 s
// later, and ignores further presses for half a second. Disabled, it shows at half alpha.
class AnimatedButton : public engine::Button {
public:
    engine::Ref<engine::Image> ButtonImg;
    engine::Ref<engine::Animator> animator;
    bool blockInput = false;

    static constexpr float ActionDelay = 0.1f;
    static constexpr float BlockDuration = 0.5f;
    static inline const int PressedTrigger = engine::Animator::StringToHash("Pressed");

    engine::UiEvent<>& m_onClick() { return onClick; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool OnPointerClick(engine::PointerButton button) override;

    void SetAlpha(float alpha);
    void Press();

private:
    engine::Routine UnblockAfterDelay();
    engine::Routine InvokeAfterDelay();
};

}  // namespace tavimo
