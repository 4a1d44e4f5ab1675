#pragma once
#include <string>

#include <glm/vec2.hpp>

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
};

}  // namespace engine
