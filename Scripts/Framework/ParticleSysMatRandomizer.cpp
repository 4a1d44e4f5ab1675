#include "Scripts/Framework/ParticleSysMatRandomizer.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace tavimo {

void ParticleSysMatRandomizer::Start() {
    // Without materials there is nothing to choose from, and no draw is made.
    if (AvatarDeathMats.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(AvatarDeathMats.size()));
    if (auto* renderer = GetGameObject().GetComponentInChildren<engine::ParticleSystemRenderer>())
        renderer->SetSharedMaterial(AvatarDeathMats[static_cast<std::size_t>(pick)]);
}

}  // namespace tavimo
