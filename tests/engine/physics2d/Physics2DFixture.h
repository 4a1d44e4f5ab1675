#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace tavimo::test {

// Writes every physics event its object hears into a shared log as "own:Event:other", and
// keeps the last collision it was handed.
class ContactLog : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    engine::Collision2D lastCollision;

    void OnCollisionEnter2D(const engine::Collision2D& c) override { Note("CollisionEnter", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("TriggerExit", other); }

private:
    void Note(const char* event, const engine::Collision2D& c) {
        lastCollision = c;
        Note(event, *c.collider);
    }
    void Note(const char* event, engine::Collider2D& other) {
        if (log) log->push_back(GetGameObject().GetName() + ":" + event + ":" + other.GetGameObject().GetName());
    }
};

// An engine fixture whose frame loop steps a 2D physics world, with builders for the
// board's usual pieces: balls of radius 0.25, edge tracks and boxes.
class Physics2DFixture : public EngineFixture {
protected:
    Physics2DFixture();

    engine::GameObject& MakeBall(glm::vec2 at, const std::string& name = "ball");
    engine::GameObject& MakeTrack(std::vector<glm::vec2> points, const std::string& name = "track");
    engine::GameObject& MakeBox(glm::vec2 at, glm::vec2 size, const std::string& name = "box", bool trigger = false);
    // Adds a ContactLog writing into `log`.
    ContactLog& Listen(engine::GameObject& go);

    static engine::Rigidbody2D& BodyOf(engine::GameObject& go) { return *go.GetComponent<engine::Rigidbody2D>(); }
    static glm::vec2 PositionOf(engine::GameObject& go);
    // A V of two straight slopes from (-3, 3) through (0, 0) to (3, 3), cut into segments of
    // about `segment` units, left to right or the other way.
    static std::vector<glm::vec2> Funnel(float segment, bool leftToRight = true);

    engine::PhysicsWorld2D world{*scene};
    std::vector<std::string> log;
};

}  // namespace tavimo::test
