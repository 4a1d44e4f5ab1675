#pragma once
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/path/AuthoredPath.h"
#include "engine/path/PathTypes.h"

namespace engine {

// An authored path sampled into points in world space, each with a unit tangent (the
// direction of travel), a unit normal and a time in [0, 1] by arc length.
//
// Sampling: every segment is cut into the fewest pieces of equal arc length that are no
// longer than `spacing`, so every anchor (a polyline's corners included) is a point exactly.
// Zero-length segments add no point. A closed path does not repeat its first point at the
// end: the step from the last point back to the first is part of the length, so the last
// time is below 1; an open path's last time is exactly 1.
//
// Frames: the up vector is the normal of the holder's drawing plane in world space,
// (0, 0, 1) for a holder that is not turned out of the xy plane. For an XY path the normal
// is up × tangent: the tangent turned +90° about up, (−t.y, t.x, 0) in the plane, so it
// points to the left of the direction of travel and tangent × normal = up comes out of the
// plane. For an XYZ path the normal starts as up × tangent and is carried along the path
// without twisting (a rotation-minimising frame); on a closed path the twist left at the
// seam is spread evenly over the loop by arc length.
//
// At a sharp corner the tangent is the bisector of the directions in and out.
class VertexPath {
public:
    static constexpr float kDefaultSpacing = 0.1f;
    static constexpr float kMinSpacing = 0.001f;
    static constexpr int kMaxPiecesPerSegment = 10000;

    // An empty path: no points, length 0.
    VertexPath() = default;
    // `path` is in the holder's local space; localToWorld maps it into the world.
    explicit VertexPath(const AuthoredPath& path, const glm::mat4& localToWorld = glm::mat4(1.0f),
                        float spacing = kDefaultSpacing);

    int NumPoints() const { return static_cast<int>(points_.size()); }
    const glm::vec3& GetPoint(int i) const { return points_.at(static_cast<size_t>(i)); }
    const glm::vec3& GetTangent(int i) const { return tangents_.at(static_cast<size_t>(i)); }
    const glm::vec3& GetNormal(int i) const { return normals_.at(static_cast<size_t>(i)); }
    float GetTime(int i) const { return times_.at(static_cast<size_t>(i)); }
    const std::vector<glm::vec3>& GetPoints() const { return points_; }

    bool IsClosedLoop() const { return closed_; }
    PathSpace GetSpace() const { return space_; }
    const glm::vec3& GetUp() const { return up_; }
    float GetLength() const { return length_; }

    // The point at path time t, between the two points whose times enclose it. With Loop a
    // time of exactly 1 is the start again and other times wrap into [0, 1); on an open
    // path the times just below 1 lead to the end point. A non-finite time reads as 0; an
    // empty path gives the origin.
    glm::vec3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The time in [0, 1] that `t` stands for under the instruction.
    static float WrapTime(float t, EndOfPathInstruction end);

private:
    struct Sample {
        glm::vec3 point{0.0f};
        glm::vec3 in{0.0f};   // direction arriving at the point (zero at an open start)
        glm::vec3 out{0.0f};  // direction leaving it (zero at an open end)
    };

    static void SampleSegment(const PathSegment& segment, float spacing, std::vector<Sample>& samples, std::vector<double>& lengths);
    void Finish(std::vector<Sample>& samples, std::vector<double>& lengths);
    void ComputeTangents(const std::vector<Sample>& samples);
    void ComputeNormals();
    void ComputeRotationMinimisingNormals();

    std::vector<glm::vec3> points_;
    std::vector<glm::vec3> tangents_;
    std::vector<glm::vec3> normals_;
    std::vector<float> times_;
    bool closed_ = false;
    PathSpace space_ = PathSpace::XY;
    glm::vec3 up_{0.0f, 0.0f, 1.0f};
    float length_ = 0.0f;
};

}  // namespace engine
