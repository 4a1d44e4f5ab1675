#pragma once
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"

namespace engine {

// The interface of one frame as triangles in screen pixels (origin bottom left), in the order
// they are drawn: rounded rectangles cut by a distance field, and glyphs from the font atlas.
class UiDrawList {
public:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;  // a rectangle: pixels from its centre; a glyph: atlas coordinates
        glm::vec4 color;
        glm::vec4 params;  // x: 0 rectangle, 1 glyph; y, z: the rectangle's half size; w: its corner radius
    };

    void Clear() { vertices_.clear(); }
    // A rectangle of local corners `min`…`max`, drawn through `toScreen`.
    void AddRect(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, const Color& color, float cornerRadius);
    void AddGlyph(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color);

    const std::vector<Vertex>& GetVertices() const { return vertices_; }
    int GetQuadCount() const { return static_cast<int>(vertices_.size() / 6); }

private:
    void AddQuad(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, const glm::vec2 (&uv)[4], const glm::vec4& color,
                 const glm::vec4& params);

    std::vector<Vertex> vertices_;
};

}  // namespace engine
