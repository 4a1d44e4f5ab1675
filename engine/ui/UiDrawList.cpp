#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {
namespace {

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void UiDrawList::AddRect(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, const Color& color, float cornerRadius) {
    if (color.a <= 0.0f || max.x <= min.x || max.y <= min.y) return;
    // The distance field works in screen pixels, so the rectangle's half size is scaled too.
    const float scale = glm::length(glm::vec3(toScreen[0]));
    const glm::vec2 half = (max - min) * 0.5f * scale;
    const float radius = std::min(cornerRadius * scale, std::min(half.x, half.y));
    const glm::vec2 uv[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    AddQuad(toScreen, min, max, uv, ToVec4(color), {0.0f, half.x, half.y, radius});
}

void UiDrawList::AddGlyph(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                          const Color& color) {
    // The atlas's rows run top down while the glyph's corners run bottom up.
    const glm::vec2 uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    AddQuad(toScreen, min, max, uv, ToVec4(color), {1.0f, 0.0f, 0.0f, 0.0f});
}

void UiDrawList::AddQuad(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, const glm::vec2 (&uv)[4], const glm::vec4& color,
                         const glm::vec4& params) {
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {glm::vec2(toScreen * glm::vec4(corners[i], 0.0f, 1.0f)), uv[i], color, params};
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
}

}  // namespace engine
