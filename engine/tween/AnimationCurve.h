#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// A value over time authored as keys; between two keys the value follows a cubic Hermite
// segment shaped by the keys' tangents. Before the first key and after the last the curve
// holds the end value, so a curve authored over [0, 1] is safe to read a little outside it.
// A curve without keys is 0 everywhere.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;   // slope arriving at the key
        float outTangent = 0.0f;  // slope leaving the key
    };

    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Key> keys);
    explicit AnimationCurve(std::vector<Key> keys);

    // Straight from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), starting and ending flat.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    float Evaluate(float time) const;
    const std::vector<Key>& GetKeys() const { return keys_; }

private:
    static float Segment(const Key& a, const Key& b, float time);

    std::vector<Key> keys_;
};

}  // namespace engine
