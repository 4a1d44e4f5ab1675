#pragma once
#include <glm/vec2.hpp>

#include "Scripts/Game/Goal/GoalCollectImgState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {

// One flying goal icon: waits its turn, then flies along its curves from where the balls
// were collected to the goal image, and reports itself landed.
class GoalCollectImgManager : public engine::Behaviour {
public:
    static constexpr float CollectDuration = 0.7f;

    engine::Ref<engine::Image> GoalImg;
    engine::AnimationCurve CollectPosCurve;     // progress along the line, clamped to [0, 1]
    engine::AnimationCurve CollectPosXCurve;    // sideways swing, in units of 50
    engine::AnimationCurve CollectScaleCurve;
    engine::AnimationCurve CollectScaleYCurve;  // extra factor on the height
    engine::AnimationCurve CollectAngleZCurve;  // turns about z
    bool EnableRotation = true;

    GoalCollectImgState CurGoalCollectImgState = GoalCollectImgState::Unknown;
    float StateStartTime = 0.0f;
    float EfxDelay = 0.0f;
    glm::vec2 EfxStartPos{0.0f};
    glm::vec2 EfxPopOutPos{0.0f};
    glm::vec2 EfxEndPos{0.0f};

    void TriggerEfx(float delay, glm::vec2 startPos, glm::vec2 endPos, float popOutDistScale, bool useOppDir);
    void SetCurGoalCollectImgState(GoalCollectImgState newState);
    GoalCollectImgState GetCurGoalCollectUIState() const { return CurGoalCollectImgState; }

    void Update() override;

private:
    static glm::vec2 PopOutDirection(glm::vec2 startPos, glm::vec2 endPos, bool useOppDir);
    void ShowImage(bool shown);
    void Fly(float elapsed);

    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace tavimo
