/*
 * Collects interface quads as screen-space triangles and groups them into batches. The Add methods
 * turn their shape into corner uv values and a params vector that tells the kinds apart, then hand
 * both to AddQuad, which transforms the corners and extends or opens a batch. SetState must come
 * before the quads it applies to, and Clear resets that state along with the lists.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {
namespace {

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Rows run top down in the texture and in the atlas while the quad's corners run bottom up.
void FlippedCorners(glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 (&uv)[4]) {
    uv[0] = {uvMin.x, uvMax.y};
    uv[1] = {uvMax.x, uvMax.y};
    uv[2] = {uvMax.x, uvMin.y};
    uv[3] = {uvMin.x, uvMin.y};
}

}  // namespace

void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
    state_ = {};
}

// Opens no batch by itself; AddQuad compares the state when a quad arrives, so a state nobody
// draws with leaves no empty batch. The texture is kept as a bare pointer and must outlive the use
// of the batches.
void UiDrawList::SetState(const StencilState& stencil, const Texture2D* texture) {
    state_.stencil = stencil;
    state_.texture = texture;
}

void UiDrawList::AddRect(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, const Color& color, float cornerRadius, int shapeKind) {
    if (color.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    // The distance field works in screen pixels, so the rectangle's half size is scaled too.
    const float scale = glm::length(glm::vec3(toScreen[0]));
    const glm::vec2 half = (max - min) * 0.5f * scale;
    // A radius above the shorter half side is cut down to it. A 100 by 40 rectangle at scale 2 has
    // half sizes 100 and 40, so a radius of 30 becomes 60 and then 40.
    const float radius = std::min(cornerRadius * scale, std::min(half.x, half.y));
    const glm::vec2 uv[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // Shape kinds from 2 up are sent as 4 and up, clear of the 1 and 2 that mark glyphs and
    // textures; kind 1 is sent as a plain rectangle.
    const float kind = shapeKind >= 2 ? static_cast<float>(2 + shapeKind) : 0.0f;
    AddQuad(toScreen, min, max, uv, ToVec4(color), {kind, half.x, half.y, radius});
}

void UiDrawList::AddGlyph(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                          const Color& color) {
    glm::vec2 uv[4];
    FlippedCorners(uvMin, uvMax, uv);
    AddQuad(toScreen, min, max, uv, ToVec4(color), {1.0f, 0.0f, 0.0f, 0.0f});
}

void UiDrawList::AddTexturedRect(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, const Color& color) {
    if (!state_.texture || color.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    glm::vec2 uv[4];
    FlippedCorners({0.0f, 0.0f}, {1.0f, 1.0f}, uv);
    AddQuad(toScreen, min, max, uv, ToVec4(color), {2.0f, 0.0f, 0.0f, 0.0f});
}

void UiDrawList::AddQuad(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, const glm::vec2 (&uv)[4], const glm::vec4& color,
                         const glm::vec4& params) {
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {glm::vec2(toScreen * glm::vec4(corners[i], 0.0f, 1.0f)), uv[i], color, params};
    // Just the last batch is compared: joining an earlier one with equal state would change the
    // drawing order.
    const bool sameState = !batches_.empty() && batches_.back().stencil == state_.stencil && batches_.back().texture == state_.texture;
    if (!sameState) {
        batches_.push_back(state_);
        // Taken before the vertices are appended, so it points at this quad's first one.
        batches_.back().first = vertices_.size();
        batches_.back().count = 0;
    }
    // Two triangles share the diagonal from corner 0 to corner 2. GetQuadCount relies on six
    // vertices per quad.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
    batches_.back().count += 6;
}

}  // namespace engine
