#pragma once
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box by centre and half sizes.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    // Grows to the smallest box that holds both.
    void Encapsulate(const Bounds& other) { *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }
    void Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    // This box, given in some object's space, carried corner by corner into the world by
    // that object's transform (anything with TransformPoint).
    template <class Space>
    Bounds Transformed(const Space& space) const {
        Bounds world{space.TransformPoint(Min()), glm::vec3(0.0f)};
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 pick(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
            world.Encapsulate(space.TransformPoint(center + extents * pick));
        }
        return world;
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
