#include "Scripts/Game/LevelComplete/LevelCompleteEfxManager.h"

#include <glm/vec3.hpp>

#include "Scripts/Framework/HapticFeedbackManager.h"
#include "Scripts/Game/Audio/AudioManager.h"
#include "engine/platform/Random.h"
#include "engine/platform/window/Application.h"

namespace tavimo {

void LevelCompleteEfxManager::PlayAllEfxs() {
    RememberHomes();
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

// Each win nudges the effects afresh from their own places: were the nudges added up, a long
// session would walk the confetti off the screen.
engine::Routine LevelCompleteEfxManager::PlayEfx(engine::Ref<engine::GameObject> efxGO) {
    co_await engine::WaitForSeconds{engine::Random::Range(0.0f, 1.0f)};
    if (!efxGO) co_return;
    const float dx = engine::Random::Range(-1.0f, 1.0f);
    const float dy = engine::Random::Range(-1.0f, 1.0f);
    efxGO->GetTransform().SetPosition(HomeOf(*efxGO) + glm::vec3(dx, dy, 0.0f));
    efxGO->SetActive(true);
    AudioManager::Instance().PlayConfettiPopAudio();
    PlayPopHaptic();
}

// Effects added to the list since the last win are remembered where they stand now.
void LevelCompleteEfxManager::RememberHomes() {
    for (std::size_t i = homes_.size(); i < EfxGOs.size(); ++i)
        homes_.push_back(EfxGOs[i] ? EfxGOs[i]->GetTransform().GetPosition() : glm::vec3(0.0f));
}

// An effect that is not in the list has no remembered place: it is nudged from where it is.
glm::vec3 LevelCompleteEfxManager::HomeOf(const engine::GameObject& efx) const {
    for (std::size_t i = 0; i < EfxGOs.size() && i < homes_.size(); ++i)
        if (EfxGOs[i].Get() == &efx) return homes_[i];
    return efx.GetTransform().GetPosition();
}

void LevelCompleteEfxManager::PlayPopHaptic() {
    if (engine::Application::GetPlatform() == engine::RuntimePlatform::Android)
        HapticFeedbackManager::PlayHaptic_MediumImpact();
    else
        HapticFeedbackManager::PlayHaptic_HeavyImpact();
}

}  // namespace tavimo
