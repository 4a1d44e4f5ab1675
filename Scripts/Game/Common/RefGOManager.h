#pragma once
#include "Scripts/Framework/QuelmSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {
class ParticleSystem;
}

namespace tavimo {

// Scene references that several managers share; all set on the scene object.
class RefGOManager : public QuelmSingleton<RefGOManager> {
public:
    engine::Ref<engine::GameObject> SettingsPopUpUIPrefab;  // a template's root
    engine::Ref<engine::GameObject> SettingsPopUpUIParent;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::ParticleSystem> BallExplosionEffect;
};

}  // namespace tavimo
