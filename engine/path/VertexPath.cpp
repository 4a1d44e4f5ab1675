/*
 * Samples an authored path into world-space points with tangents, normals and times. The
 * constructor maps the path through the matrix and walks its segments, while SampleSegment appends
 * to two parallel lists of samples and running lengths. Finish turns those lists into the member
 * arrays, tangents before normals, because the normals are built from them. The arrays run in
 * step, so one index means the same point in each. GetPointAtTime then needs just the points and
 * times.
 */
#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

// A zero result means "no direction"; callers test for it with IsZero and fall back.
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 0.0f && std::isfinite(len) ? v / len : glm::vec3(0.0f);
}

bool IsZero(const glm::vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Lengths along a curve at evenly spaced parameters, read back as the parameter at a length.
class ArcTable {
public:
    ArcTable(const PathSegment& s, float spacing) {
        // The control polygon is never shorter than the curve, so its length gives a safe step
        // count: hull 1 with spacing 0.1 gives 10 × 8 = 80 steps. A line needs one step, as its
        // length grows evenly with t.
        const double hull = glm::length(s.p1 - s.p0) + glm::length(s.p2 - s.p1) + glm::length(s.p3 - s.p2);
        const int steps = s.isLine ? 1 : static_cast<int>(std::clamp(std::ceil(hull / spacing) * 8.0, 16.0, 65536.0));
        lengths_.reserve(static_cast<size_t>(steps) + 1);
        lengths_.push_back(0.0);
        glm::vec3 prev = s.p0;
        for (int k = 1; k <= steps; ++k) {
            const glm::vec3 p = s.Evaluate(static_cast<float>(k) / static_cast<float>(steps));
            lengths_.push_back(lengths_.back() + glm::length(p - prev));
            prev = p;
        }
    }
    double Length() const { return lengths_.back(); }
    float ParamAt(double length) const {
        const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), length);
        // The clamp keeps both k − 1 and k valid at length 0 and at the full length. With lengths
        // 0, 1, 3 and a request for 2, k is 2, f is 0.5 and the parameter is (1 + 0.5) / 2 = 0.75.
        const size_t k = std::clamp<size_t>(static_cast<size_t>(it - lengths_.begin()), 1, lengths_.size() - 1);
        const double span = lengths_[k] - lengths_[k - 1];
        const double f = span > 0.0 ? (length - lengths_[k - 1]) / span : 0.0;
        return static_cast<float>((static_cast<double>(k - 1) + f) / static_cast<double>(lengths_.size() - 1));
    }

private:
    std::vector<double> lengths_;
};

// Carries a normal from one point to the next without twisting it (double reflection).
glm::vec3 Transport(const glm::vec3& x0, const glm::vec3& t0, const glm::vec3& r0, const glm::vec3& x1, const glm::vec3& t1) {
    const glm::vec3 v1 = x1 - x0;
    const float c1 = glm::dot(v1, v1);
    glm::vec3 r = r0;
    glm::vec3 t = t0;
    if (c1 > 0.0f) {
        // The first reflection swaps x0 and x1; the second takes the reflected tangent onto t1.
        // Two reflections make a rotation, so the normal is carried over without being mirrored.
        r = r0 - v1 * (2.0f / c1 * glm::dot(v1, r0));
        t = t0 - v1 * (2.0f / c1 * glm::dot(v1, t0));
    }
    const glm::vec3 v2 = t1 - t;
    const float c2 = glm::dot(v2, v2);
    if (c2 > 0.0f) r = r - v2 * (2.0f / c2 * glm::dot(v2, r));
    // Removes the small part along t1 that rounding leaves, so the normal stays at right angles to
    // the tangent.
    const glm::vec3 n = SafeNormalize(r - t1 * glm::dot(r, t1));
    return IsZero(n) ? r0 : n;
}

// Any unit vector at right angles to t, preferring up × t.
glm::vec3 Perpendicular(const glm::vec3& up, const glm::vec3& t) {
    // The later axes serve when up is parallel to t and the cross product vanishes.
    for (const glm::vec3& axis : {up, glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)}) {
        const glm::vec3 n = SafeNormalize(glm::cross(axis, t));
        if (!IsZero(n)) return n;
    }
    return glm::vec3(0, 1, 0);
}

}  // namespace

VertexPath::VertexPath(const AuthoredPath& path, const glm::mat4& localToWorld, float spacing) {
    // Taken from the given path, because Transformed returns an XYZ path and ComputeNormals would
    // then pick the wrong method.
    space_ = path.space;
    closed_ = path.closed;
    const glm::mat3 linear(localToWorld);
    const glm::vec3 up = SafeNormalize(glm::cross(linear[0], linear[1]));
    // A matrix that flattens the x or y axis gives no plane normal, and up_ keeps its default.
    if (!IsZero(up)) up_ = up;
    if (!(spacing >= kMinSpacing)) spacing = kMinSpacing;  // also catches NaN

    const AuthoredPath world = path.Transformed(localToWorld);
    if (world.anchors.empty()) return;
    std::vector<Sample> samples{{world.anchors.front().position}};
    std::vector<double> lengths{0.0};
    for (int k = 0; k < world.NumSegments(); ++k) SampleSegment(world.GetSegment(k), spacing, samples, lengths);
    Finish(samples, lengths);
}

void VertexPath::SampleSegment(const PathSegment& segment, float spacing, std::vector<Sample>& samples,
                               std::vector<double>& lengths) {
    const ArcTable table(segment, spacing);
    const double length = table.Length();
    if (!(length > 0.0)) return;
    const double start = lengths.back();
    // The last sample so far is this segment's start; its arriving direction came from the segment
    // before, so the two meet here to form the corner.
    samples.back().out = segment.Direction(0.0f);
    // Length 1 with spacing 0.3 gives 4 pieces of 0.25: the loop adds the points at 0.25, 0.5 and
    // 0.75, and the end is added from p3 itself.
    const int pieces = static_cast<int>(std::clamp(std::ceil(length / spacing), 1.0, double(kMaxPiecesPerSegment)));
    for (int j = 1; j < pieces; ++j) {
        const double at = length * j / pieces;
        const float u = table.ParamAt(at);
        const glm::vec3 d = segment.Direction(u);
        samples.push_back({segment.Evaluate(u), d, d});
        lengths.push_back(start + at);
    }
    samples.push_back({segment.p3, segment.Direction(1.0f), glm::vec3(0.0f)});
    lengths.push_back(start + length);
}

void VertexPath::Finish(std::vector<Sample>& samples, std::vector<double>& lengths) {
    // Read before the closing sample is dropped, so the step back to the start still counts. A
    // square loop of side 1 with points at its corners has total 4 and times 0, 0.25, 0.5 and
    // 0.75.
    const double total = lengths.back();
    if (closed_ && samples.size() > 1) {
        // The closing segment ended on the first point: fold its arrival into that point.
        samples.front().in = samples.back().in;
        samples.pop_back();
        lengths.pop_back();
    }
    length_ = static_cast<float>(total);
    for (const Sample& s : samples) points_.push_back(s.point);
    for (double l : lengths) times_.push_back(total > 0.0 ? static_cast<float>(l / total) : 0.0f);
    if (!closed_ && total > 0.0) times_.back() = 1.0f;
    ComputeTangents(samples);
    ComputeNormals();
}

void VertexPath::ComputeTangents(const std::vector<Sample>& samples) {
    glm::vec3 previous(1.0f, 0.0f, 0.0f);
    for (const Sample& s : samples) {
        const glm::vec3 in = SafeNormalize(s.in);
        const glm::vec3 out = SafeNormalize(s.out);
        glm::vec3 t = SafeNormalize(in + out);
        if (IsZero(t)) t = !IsZero(out) ? out : in;  // a full reversal: leave along the way out
        // A path of a single point has no direction at all and gets the x axis.
        if (IsZero(t)) t = previous;
        tangents_.push_back(t);
        previous = t;
    }
}

void VertexPath::ComputeNormals() {
    if (space_ == PathSpace::XYZ) return ComputeRotationMinimisingNormals();
    for (const glm::vec3& t : tangents_) normals_.push_back(Perpendicular(up_, t));
}

void VertexPath::ComputeRotationMinimisingNormals() {
    const int n = NumPoints();
    if (n == 0) return;
    normals_.push_back(Perpendicular(up_, tangents_[0]));
    for (int i = 1; i < n; ++i)
        normals_.push_back(Transport(points_[i - 1], tangents_[i - 1], normals_[i - 1], points_[i], tangents_[i]));
    if (!closed_ || n < 2) return;
    // Carrying the last normal over the closing step shows how far it misses the first one, as a
    // signed angle about the first tangent.
    const glm::vec3 back = Transport(points_[n - 1], tangents_[n - 1], normals_[n - 1], points_[0], tangents_[0]);
    const float twist = std::atan2(glm::dot(glm::cross(back, normals_[0]), tangents_[0]), glm::dot(back, normals_[0]));
    for (int i = 1; i < n; ++i)
        normals_[i] = glm::normalize(glm::angleAxis(twist * times_[i], tangents_[i]) * normals_[i]);
}

float VertexPath::WrapTime(float t, EndOfPathInstruction end) {
    if (!std::isfinite(t)) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Stop:
            return std::clamp(t, 0.0f, 1.0f);
        case EndOfPathInstruction::Reverse: {
            float m = std::fmod(t, 2.0f);
            // fmod keeps the sign of t: −0.25 becomes 1.75 here and reads as 0.25.
            if (m < 0.0f) m += 2.0f;
            return m > 1.0f ? 2.0f - m : m;
        }
        case EndOfPathInstruction::Loop:
            break;
    }
    const float wrapped = t - std::floor(t);
    return wrapped < 1.0f ? wrapped : 0.0f;  // a tiny negative time can round up to 1
}

glm::vec3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    const int n = NumPoints();
    if (n == 0) return glm::vec3(0.0f);
    t = WrapTime(t, end);
    const auto it = std::upper_bound(times_.begin(), times_.end(), t);
    const int i = std::max(0, static_cast<int>(it - times_.begin()) - 1);
    if (i >= n - 1 && !closed_) return points_[static_cast<size_t>(n - 1)];
    const int next = (i + 1) % n;
    // The first point stands at time 1 when it closes the loop. With times 0, 0.25, 0.5, 0.75 and
    // t = 0.9, i is 3, next is 0 and f is 0.15 / 0.25 = 0.6.
    const float nextTime = next == 0 ? 1.0f : times_[static_cast<size_t>(next)];
    const float span = nextTime - times_[static_cast<size_t>(i)];
    const float f = span > 0.0f ? (t - times_[static_cast<size_t>(i)]) / span : 0.0f;
    return glm::mix(points_[static_cast<size_t>(i)], points_[static_cast<size_t>(next)], f);
}

}  // namespace engine
