#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace tavimo {

// Gives an effect's particles one of several looks, chosen at random when it starts.
class ParticleSysMatRandomizer : public engine::Behaviour {
public:
    std::vector<engine::MaterialPtr> AvatarDeathMats;

    void Start() override;
};

}  // namespace tavimo
