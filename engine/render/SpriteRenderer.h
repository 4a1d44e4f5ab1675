#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A flat coloured sprite of a given size in world units, centred on its object.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color = Color::White();
    glm::vec2 size{1.0f, 1.0f};

    Bounds GetBounds() const override;

    // A new child of `parent` named `name`, drawing `sprite` at `size`, `z` behind the parent
    // (a negative z: in front of it).
    static SpriteRenderer& AddChild(GameObject& parent, const std::string& name, const std::string& sprite, glm::vec2 size,
                                    float z = 0.0f);
};

}  // namespace engine
