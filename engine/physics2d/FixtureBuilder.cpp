/*
 * Maps a collider's local points through the frame into the body's space and creates fixtures from
 * them. Build picks the builder by the collider's concrete type, and each builder passes its
 * shapes to a Sink, which creates the fixtures and appends them to the caller's list. A collider
 * of another type adds nothing.
 */
#include "engine/physics2d/FixtureBuilder.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/geometric.hpp>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/PolygonSplitter.h"
#include "engine/physics2d/ShapeFrame.h"

namespace engine {
namespace {

// Box2D welds polygon points closer than half a slop; staying a full slop apart keeps
// every piece we pass intact.
constexpr float kWeld = b2_linearSlop;

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
bool IsFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

class Sink {
public:
    Sink(const b2FixtureDef& def, b2Body& body, std::vector<b2Fixture*>& out) : def_(def), body_(body), out_(out) {}
    // CreateFixture clones the shape, so the builders can pass one from their stack. The
    // definition is copied because the shared one is const and must not keep a pointer to that
    // shape.
    void Add(const b2Shape& shape) {
        b2FixtureDef def = def_;
        def.shape = &shape;
        out_.push_back(body_.CreateFixture(&def));
    }
    void AddPolygon(const std::vector<glm::vec2>& piece) {
        if (!PolygonSplitter::IsSolid(piece, kWeld)) return;
        // A fixed array, so a piece may have at most kMaxVertices points.
        b2Vec2 points[PolygonSplitter::kMaxVertices];
        for (size_t i = 0; i < piece.size(); ++i) points[i] = ToB2(piece[i]);
        b2PolygonShape shape;
        shape.Set(points, static_cast<int32>(piece.size()));
        Add(shape);
    }

private:
    const b2FixtureDef& def_;
    b2Body& body_;
    std::vector<b2Fixture*>& out_;
};

void BuildCircle(const CircleCollider2D& c, const glm::mat3& frame, Sink& sink) {
    const float radius = c.radius * ShapeFrame::MaxScale(frame);
    const glm::vec2 centre = ShapeFrame::Apply(frame, c.offset);
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !IsFinite(centre)) return;
    b2CircleShape shape;
    shape.m_radius = radius;
    shape.m_p = ToB2(centre);
    sink.Add(shape);
}

void BuildBox(const BoxCollider2D& c, const glm::mat3& frame, Sink& sink) {
    const glm::vec2 h = 0.5f * c.size;
    std::vector<glm::vec2> corners;
    // Each corner is mapped on its own, so the frame's turn and uneven scale carry into the
    // polygon. A size of 2 by 1 without offset gives corners from (-1, -0.5) to (1, 0.5) before
    // mapping.
    for (glm::vec2 corner : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)})
        corners.push_back(ShapeFrame::Apply(frame, c.offset + corner));
    if (std::all_of(corners.begin(), corners.end(), IsFinite)) sink.AddPolygon(corners);
}

void BuildPolygon(const PolygonCollider2D& c, const glm::mat3& frame, Sink& sink) {
    std::vector<glm::vec2> outline;
    for (glm::vec2 p : c.points) outline.push_back(ShapeFrame::Apply(frame, c.offset + p));
    // The outline is mapped before it is split, so that kWeld is measured at the size Box2D will
    // see.
    for (const auto& piece : PolygonSplitter::Split(std::move(outline), kWeld)) sink.AddPolygon(piece);
}

void BuildEdges(const EdgeCollider2D& c, const glm::mat3& frame, Sink& sink) {
    const float radius = c.edgeRadius * ShapeFrame::MaxScale(frame);
    bool havePrevious = false;
    glm::vec2 previous{0.0f};
    for (glm::vec2 local : c.points) {
        const glm::vec2 p = ShapeFrame::Apply(frame, c.offset + local);
        if (!IsFinite(p)) continue;
        // A skipped point does not become `previous`, so the next segment bridges it. With a weld
        // distance of 0.005, points at 0, 0.003 and 0.006 along a line give one segment from 0 to
        // 0.006. A non-finite point is bridged the same way, and fewer than two usable points give
        // no segment.
        if (havePrevious && glm::distance(previous, p) < kWeld) continue;
        if (havePrevious) {
            b2EdgeShape shape;
            shape.SetTwoSided(ToB2(previous), ToB2(p));
            // A new edge shape already has Box2D's own small radius; edgeRadius can widen it but
            // not shrink it.
            if (radius > shape.m_radius && std::isfinite(radius)) shape.m_radius = radius;
            sink.Add(shape);
        }
        previous = p;
        havePrevious = true;
    }
}

}  // namespace

void FixtureBuilder::Build(const Collider2D& collider, const glm::mat3& frame, const b2FixtureDef& def, b2Body& body,
                           std::vector<b2Fixture*>& out) {
    Sink sink(def, body, out);
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider))
        BuildCircle(*circle, frame, sink);
    else if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider))
        BuildBox(*box, frame, sink);
    else if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider))
        BuildPolygon(*polygon, frame, sink);
    else if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(&collider))
        BuildEdges(*edge, frame, sink);
}

}  // namespace engine
