#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// Something the renderer draws, with the materials it draws it with.
class Renderer : public Behaviour {
public:
    std::vector<MaterialPtr> sharedMaterials;

    MaterialPtr GetSharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
    void SetSharedMaterial(MaterialPtr material);
    // The drawn shape's box in world space.
    virtual Bounds GetBounds() const;
};

}  // namespace engine
