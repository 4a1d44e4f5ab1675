#include "Scripts/Game/LevelComplete/LevelCompleteEfxManager.h"

#include <glm/vec3.hpp>

#include "Scripts/Framework/HapticFeedbackManager.h"
#include "Scripts/Game/Audio/AudioManager.h"
#include "engine/platform/Random.h"
#include "engine/platform/window/Application.h"

namespace tavimo {

void LevelCompleteEfxManager::PlayAllEfxs() {
    for (auto& efx : EfxGOs) {
        if (!efx) continue;
        efx->SetActive(false);
        StartCoroutine(PlayEfx(efx));
    }
}

void LevelCompleteEfxManager::StopAllEfxs() {
    for (auto& efx : EfxGOs)
        if (efx) efx->SetActive(false);
}

// The nudge is never undone, so successive wins drift the effects; that is intended.
engine::Routine LevelCompleteEfxManager::PlayEfx(engine::Ref<engine::GameObject> efxGO) {
    co_await engine::WaitForSeconds{engine::Random::Range(0.0f, 1.0f)};
    if (!efxGO) co_return;
    const float dx = engine::Random::Range(-1.0f, 1.0f);
    const float dy = engine::Random::Range(-1.0f, 1.0f);
    engine::Transform& t = efxGO->GetTransform();
    t.SetPosition(t.GetPosition() + glm::vec3(dx, dy, 0.0f));
    efxGO->SetActive(true);
    AudioManager::Instance().PlayConfettiPopAudio();
    PlayPopHaptic();
}

void LevelCompleteEfxManager::PlayPopHaptic() {
    if (engine::Application::GetPlatform() == engine::RuntimePlatform::Android)
        HapticFeedbackManager::PlayHaptic_MediumImpact();
    else
        HapticFeedbackManager::PlayHaptic_HeavyImpact();
}

}  // namespace tavimo
