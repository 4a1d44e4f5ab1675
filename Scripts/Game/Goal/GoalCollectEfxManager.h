#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Game/Goal/GoalCollectImgManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace tavimo {

// The flying icons of one ball type: launches them from a point of the board towards the
// goal image, and takes landed ones back, one a frame, each with a small haptic.
class GoalCollectEfxManager : public engine::Behaviour {
public:
    static constexpr float CollectionEfxDelay = 0.2f;

    engine::Ref<engine::GameObject> GoalImgGO;
    engine::Ref<engine::GameObject> GoalCollectImgPrefab;
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::Canvas> InGameCanvas;
    std::vector<engine::Ref<GoalCollectImgManager>> FreeGoalCollectImgMgrs;
    std::vector<engine::Ref<GoalCollectImgManager>> ActiveGoalCollectImgMgrs;

    void Start() override;
    void Update() override;

    void TriggerStarsCollectEfx(int collectCt, const glm::vec3& fromPos, float delayMulti, float popOutDistScale,
                                bool useOppDir);
    bool HasActiveEfxs() const { return !ActiveGoalCollectImgMgrs.empty(); }

private:
    void FindSceneReferences();
    glm::vec3 GoalImgScreenPoint() const;
    void GrowPool(int collectCt);
    void ReturnOneLanded();
};

}  // namespace tavimo
