#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Framework/QuelmSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"

namespace tavimo {

// The win celebration: confetti effects that pop one by one at random moments, each with a
// sound and a haptic. Every effect object plays its effect when it is shown.
class LevelCompleteEfxManager : public QuelmSingleton<LevelCompleteEfxManager> {
public:
    std::vector<engine::Ref<engine::GameObject>> EfxGOs;

    void PlayAllEfxs();
    void StopAllEfxs();
    // One effect: waits up to 1 s, nudges it by up to 1 unit from its own place, shows it
    // with a pop.
    engine::Routine PlayEfx(engine::Ref<engine::GameObject> efxGO);

private:
    static void PlayPopHaptic();
    void RememberHomes();
    glm::vec3 HomeOf(const engine::GameObject& efx) const;

    // Where each effect of EfxGOs stood before its first nudge, in the same order.
    std::vector<glm::vec3> homes_;
};

}  // namespace tavimo
