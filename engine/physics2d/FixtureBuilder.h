#pragma once
#include <vector>

#include <box2d/b2_fixture.h>
#include <glm/mat3x3.hpp>

namespace engine {

class Collider2D;

// Turns a collider's data into Box2D fixtures on a body. Every fixture copies `def`
// (material, filter, sensor flag, user data); shapes with no extent (a circle at scale 0,
// a box of size 0, points that collapse) are left out rather than handed to Box2D.
//
// Edge colliders become one two-sided segment per pair of points. Box2D 2.4's chains are
// one-sided, and a track must hold a ball from either side; circles roll over the joints of
// two-sided segments without catching, because a circle's contact with a joint always
// points from the joint to its centre, which is what the neighbouring segment says too.
class FixtureBuilder {
public:
    static void Build(const Collider2D& collider, const glm::mat3& frame, const b2FixtureDef& def, b2Body& body,
                      std::vector<b2Fixture*>& out);
};

}  // namespace engine
