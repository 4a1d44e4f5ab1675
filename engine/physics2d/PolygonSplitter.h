#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Splits a simple closed outline into convex pieces that Box2D accepts: the outline itself
// when it is convex and small enough, triangles by ear clipping otherwise. Points closer
// than `weld` are merged first; pieces too thin for Box2D are dropped, never passed on, since
// Box2D would replace them with a default box.
class PolygonSplitter {
public:
    static constexpr int kMaxVertices = 8;

    static std::vector<std::vector<glm::vec2>> Split(std::vector<glm::vec2> outline, float weld);
    // Whether Box2D can build a polygon from these points without welding them away.
    static bool IsSolid(const std::vector<glm::vec2>& piece, float weld);

private:
    static void Clean(std::vector<glm::vec2>& outline, float weld);
    static bool IsConvex(const std::vector<glm::vec2>& ccw);
    static std::vector<std::vector<glm::vec2>> Triangulate(std::vector<glm::vec2> ccw);
};

}  // namespace engine
