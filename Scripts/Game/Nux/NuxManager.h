#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Nux/NuxState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {

class NuxHand;

// The first-use hint of the tutorials: after a short wait with nothing tapped, a hand points
// at the first hint pin that holds balls. A tap on a pin or a level start hides it, and the
// wait starts again.
class NuxManager : public QuelmSingleton<NuxManager> {
public:
    engine::Ref<engine::GameObject> ContainerGo;
    engine::Ref<engine::Canvas> MainCanvas;
    engine::Ref<engine::RectTransform> HandRectTransform;
    engine::Ref<NuxHand> CurNuxHand;
    engine::Ref<engine::Camera> MainCamera;
    NuxState CurNuxState = NuxState::Unknown;
    float StateStartTime = 0.0f;

    static constexpr float NuxWaitTime_Tutorial1 = 0.2f;
    static constexpr float NuxWaitTime_TutorialRest = 2.0f;

    // Raised at every change of CurNuxState.
    engine::Signal<NuxState> NuxStateChanged;

    void Start() override;
    void Update() override;

    void SetUp() { SetCurNuxState(NuxState::Hidden); }
    void SetCurNuxState(NuxState newState);
    void OnPlayerInteraction() { SetCurNuxState(NuxState::Hidden); }
    float GetNuxWaitTime() const;
    void TryShowNUX();
    glm::vec3 CalcUIPos(const glm::vec3& worldPos) const;
    void ShowNuxAtPos(glm::vec2 uiPos, glm::vec2 moveDir);
};

}  // namespace tavimo
