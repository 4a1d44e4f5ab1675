#pragma once
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace tavimo {

// A speed limit that velocities are held to by their squared length: the verdicts are those
// of comparing the length itself (the rounded root of the square) with the limit, for every
// velocity, without taking a root. The bounds are found once for the limit, among the
// squares +0 to +infinity.
class SpeedLimit {
public:
    explicit SpeedLimit(float limit = 0.0f);

    static float Squared(const glm::vec2& velocity) { return glm::dot(velocity, velocity); }
    float Limit() const { return limit_; }

    // For squared = Squared(v): what length(v) < limit, <= limit and > limit answer.
    bool Below(float squared) const { return squared < reached_; }
    bool AtMost(float squared) const { return squared <= held_; }
    bool Over(float squared) const { return squared > held_; }

private:
    float limit_;
    float reached_;  // the least square whose root is the limit or more
    float held_;     // the greatest square whose root is the limit or less; -infinity if none is
    // (both NaN for a NaN limit, which no length is below, at or over)
};

}  // namespace tavimo
