#pragma once
#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"
#include "engine/render/StencilState.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The interface of one frame as triangles in screen pixels (origin bottom left), in the order
// they are drawn: rounded rectangles cut by a distance field, glyphs from the font atlas and
// textured rectangles. Consecutive triangles that share a stencil use and a texture form one
// batch, drawn in one call.
class UiDrawList {
public:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;  // a rectangle: pixels from its centre; a glyph: atlas coordinates; a texture: its coordinates
        glm::vec4 color;
        glm::vec4 params;  // x: 0 rectangle, 1 glyph, 2 texture; y, z: the rectangle's half size; w: its corner radius
    };
    struct Batch {
        std::size_t first = 0;
        std::size_t count = 0;
        StencilState stencil;
        const Texture2D* texture = nullptr;
    };

    void Clear();
    // What the triangles added from now on use; a change starts a new batch.
    void SetState(const StencilState& stencil, const Texture2D* texture = nullptr);
    // A rectangle of local corners `min`…`max`, drawn through `toScreen`; a shape kind of 2 (a
    // frame) or more (see ShapeKind) draws that shape inside it instead.
    void AddRect(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, const Color& color, float cornerRadius, int shapeKind = 0);
    void AddGlyph(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color);
    // The current state's texture, whole, over local corners `min`…`max`, tinted by `color`.
    void AddTexturedRect(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, const Color& color);

    const std::vector<Vertex>& GetVertices() const { return vertices_; }
    const std::vector<Batch>& GetBatches() const { return batches_; }
    int GetQuadCount() const { return static_cast<int>(vertices_.size() / 6); }

private:
    void AddQuad(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, const glm::vec2 (&uv)[4], const glm::vec4& color,
                 const glm::vec4& params);

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    Batch state_;
};

}  // namespace engine
