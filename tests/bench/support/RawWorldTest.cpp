#include "bench/support/RawWorld.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace tavimo::bench {
namespace {

// A ball's circle; `made` is its user data.
void AddBallShape(b2Body& ball, std::uintptr_t made = 0) {
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 2.0f;
    fixture.friction = 0.3f;
    fixture.restitution = 0.1f;
    fixture.filter.categoryBits = 4;
    fixture.userData.pointer = made;
    ball.CreateFixture(&fixture);
}

// A source world as the game's physics layer drives it: a floor, balls made switched off
// (popping in) and switched on later, a pin the game slides by hand.
class Source {
public:
    Source() : world({0.0f, -9.81f}) {
        b2BodyDef def;
        floor = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(5.0f, 0.5f);
        floor->CreateFixture(&box, 0.0f);
        def.position = {1.0f, 3.0f};
        pin = world.CreateBody(&def);
        b2PolygonShape peg;
        peg.SetAsBox(0.1f, 1.0f);
        pin->CreateFixture(&peg, 0.0f);
    }

    // The physics layer sets a ball's mass itself, not from its density.
    b2Body* AddBall(b2Vec2 at, bool simulated, float mass = 0.4f) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        def.enabled = simulated;
        def.linearDamping = 0.1f;
        b2Body* ball = world.CreateBody(&def);
        AddBallShape(*ball);
        b2MassData data;
        ball->GetMassData(&data);
        data.mass = mass;
        ball->SetMassData(&data);
        return ball;
    }

    void Step() {
        world.Step(engine::Time::fixedDeltaTime, engine::PhysicsWorld2D::kVelocityIterations,
                   engine::PhysicsWorld2D::kPositionIterations);
    }

    b2World world;
    b2Body* floor = nullptr;
    b2Body* pin = nullptr;
};

std::optional<float> NeverBullet(const b2Body&) { return std::nullopt; }

// Both worlds through `steps` steps, the raw one following before each; returns the most
// bodies that stood apart after any of them (read before the raw world follows again, which
// would write over a copy taken in anew).
int StepBoth(Source& source, RawWorld& raw, int steps) {
    int mostApart = 0;
    for (int i = 0; i < steps; ++i) {
        mostApart = std::max(mostApart, raw.BodiesApart(source.world));
        raw.Follow(source.world);
        raw.SetBullets();
        raw.Step();
        source.Step();
    }
    return std::max(mostApart, raw.BodiesApart(source.world));
}

TEST(RawWorld, TakesInABallWhenItJoinsTheSimulationAndFollowsItBitForBit) {
    Source source;
    RawWorld raw(source.world, NeverBullet);
    b2Body* early = source.AddBall({-2.0f, 4.0f}, true, 0.9f);
    b2Body* popping = source.AddBall({0.3f, 5.0f}, false, 0.2f);
    EXPECT_EQ(StepBoth(source, raw, 20), 0);
    // Popped in: it joins where it is now, and falls onto the other the same way in both.
    popping->SetTransform({-1.9f, 5.0f}, 0.0f);
    popping->SetEnabled(true);
    EXPECT_EQ(StepBoth(source, raw, 120), 0);
    EXPECT_EQ(raw.World().GetBodyCount(), source.world.GetBodyCount());
    EXPECT_LT(early->GetPosition().y, 0.8f);  // it did land
}

TEST(RawWorld, LetsGoOfBodiesThatLeaveAndMovesThePinsTheGameMoves) {
    Source source;
    RawWorld raw(source.world, NeverBullet);
    b2Body* ball = source.AddBall({1.0f, 4.5f}, true);
    EXPECT_EQ(StepBoth(source, raw, 60), 0);
    // The game slides the pin out from under the sleeping ball and wakes it: the raw world
    // wakes its ball too, which falls as the game's does.
    ASSERT_FALSE(ball->IsAwake());
    source.pin->SetTransform({3.0f, 3.0f}, 0.0f);
    ball->SetAwake(true);
    EXPECT_EQ(StepBoth(source, raw, 60), 0);
    EXPECT_LT(ball->GetPosition().y, 1.0f);
    source.world.DestroyBody(ball);
    raw.Follow(source.world);
    EXPECT_EQ(raw.World().GetBodyCount(), source.world.GetBodyCount());
}

// A world's contacts in its order, each as the places of its two sides' bodies (first side
// first): the order Box2D solves them in, and the side it pushes from.
std::vector<std::pair<b2Vec2, b2Vec2>> ContactsOf(const b2World& world) {
    std::vector<std::pair<b2Vec2, b2Vec2>> contacts;
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        contacts.emplace_back(c->GetFixtureA()->GetBody()->GetPosition(), c->GetFixtureB()->GetBody()->GetPosition());
    return contacts;
}

// The game's physics layer makes every body of a step first and their shapes after, as each
// collider joins; a collider without a body makes its own body then. Three balls resting in
// a pyramid, mirror-symmetric: Box2D solves a touching pair from the side whose shape it met
// first, so a copy that meets the shapes in another order lays the pile out as its mirror
// image at once.
TEST(RawWorld, MakesNewShapesInTheOrderTheShapeRuleSaysTheGameMadeThem) {
    b2World world({0.0f, -9.81f});
    std::vector<b2Body*> balls;
    for (const b2Vec2 at : {b2Vec2(-0.3f, 0.3f), b2Vec2(0.3f, 0.3f), b2Vec2(0.0f, 0.8f)}) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        balls.push_back(world.CreateBody(&def));
    }
    std::uintptr_t made = 0;
    b2BodyDef floorDef;
    b2Body* floor = world.CreateBody(&floorDef);
    const b2Vec2 bowl[] = {{-4.8f, 18.0f}, {-4.8f, 0.0f}, {4.8f, 0.0f}, {4.8f, 18.0f}};
    for (int i = 0; i < 3; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(bowl[i], bowl[i + 1]);
        b2FixtureDef def;
        def.shape = &edge;
        def.userData.pointer = ++made;
        floor->CreateFixture(&def);
    }
    for (b2Body* ball : balls) AddBallShape(*ball, ++made);
    RawWorld raw(world, NeverBullet, [](const b2Fixture& fixture) {
        return static_cast<std::uint64_t>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
    });
    int mostApart = 0;
    for (int i = 0; i < 30; ++i) {
        raw.Follow(world);
        raw.Step();
        world.Step(engine::Time::fixedDeltaTime, engine::PhysicsWorld2D::kVelocityIterations,
                   engine::PhysicsWorld2D::kPositionIterations);
        if (i == 0) {
            EXPECT_EQ(ContactsOf(raw.World()), ContactsOf(world));
        }
        mostApart = std::max(mostApart, raw.BodiesApart(world));
    }
    EXPECT_EQ(mostApart, 0);
    EXPECT_NE(balls[0]->GetPosition().x, -0.3f);  // the pile did move
}

TEST(RawWorld, SweepsTheBodiesTheBulletRuleNames) {
    Source source;
    b2Body* ball = source.AddBall({0.0f, 8.0f}, true);
    ball->SetLinearVelocity({0.0f, -40.0f});
    RawWorld raw(source.world, [](const b2Body& body) -> std::optional<float> {
        if (body.GetType() != b2_dynamicBody) return std::nullopt;
        return 0.5f;
    });
    raw.Follow(source.world);
    raw.SetBullets();
    const b2Body* copy = raw.World().GetBodyList();  // the newest: the ball
    EXPECT_TRUE(copy->IsBullet());
}

}  // namespace
}  // namespace tavimo::bench
