// Contact and trigger events reach the components of both objects after the step, and a
// collider or body that goes away ends its contacts with exit events.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Object.h"
// Both at once: the physics layer's touch records and the input's touches must not share
// a name, or this file stops compiling.
#include "engine/input/Touch.h"
#include "engine/physics2d/ColliderRecord.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

namespace tavimo::test {
namespace {

using Log = std::vector<std::string>;

class ContactEventsTest : public Physics2DFixture {};

TEST_F(ContactEventsTest, CollisionEnterAndExitReachBothSides) {
    auto& floor = MakeBox({0.0f, 0.0f}, {4.0f, 0.5f}, "floor");
    Listen(floor);
    auto& ball = MakeBall({0.0f, 1.0f});
    auto& seen = Listen(ball);

    RunFor(1.0);
    EXPECT_EQ(log, (Log{"floor:CollisionEnter:ball", "ball:CollisionEnter:floor"}))
        << "one enter per collider pair, the side that joined first hears it first";
    const engine::Collision2D& c = seen.lastCollision;
    EXPECT_EQ(c.gameObject, &floor);
    EXPECT_EQ(c.collider, floor.GetComponent<engine::Collider2D>());
    EXPECT_EQ(c.otherCollider, ball.GetComponent<engine::Collider2D>());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, &BodyOf(ball));
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-4f) << "the normal points from the floor to the ball";
    EXPECT_GT(c.relativeVelocity.y, 1.0f) << "the floor came up at the falling ball";

    log.clear();
    floor.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    RunFor(0.1);
    EXPECT_EQ(log, (Log{"floor:CollisionExit:ball", "ball:CollisionExit:floor"}));
}

TEST_F(ContactEventsTest, TriggerReportsEnterAndExitWithoutBlocking) {
    auto& area = MakeBox({0.0f, 0.0f}, {2.0f, 1.0f}, "area", true);
    Listen(area);
    auto& ball = MakeBall({0.0f, 2.0f});
    Listen(ball);

    RunFor(2.0);
    EXPECT_EQ(log, (Log{"area:TriggerEnter:ball", "ball:TriggerEnter:area", "area:TriggerExit:ball",
                        "ball:TriggerExit:area"}));
    EXPECT_LT(PositionOf(ball).y, -3.0f);
}

// A ball resting on a floor inside a trigger area, as a ball sits in a pin, then frozen by
// destroying its collider and body, or removed whole.
struct RemovalCase {
    const char* name;
    bool wholeObject;
    Log ballHears;  // the ball's own log lines after the removal
};

class RemovalTest : public Physics2DFixture, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, EndsEveryContactWithExitEvents) {
    const RemovalCase& c = GetParam();
    auto& floor = MakeBox({0.0f, 0.0f}, {4.0f, 0.5f}, "floor");
    auto& area = MakeBox({0.0f, 0.75f}, {2.0f, 1.0f}, "area", true);
    Listen(floor);
    Listen(area);
    auto& ball = MakeBall({0.0f, 0.6f});
    Listen(ball);
    RunFor(1.0);
    ASSERT_EQ(log.size(), 4u);
    const int bodies = world.GetBodyCount();
    log.clear();

    if (c.wholeObject) {
        engine::Destroy(ball);
    } else {
        engine::Destroy(ball.GetComponent<engine::CircleCollider2D>());
        engine::Destroy(&BodyOf(ball));
    }
    EXPECT_TRUE(log.empty()) << "nothing ends before the end of the frame";
    Tick();

    Log expected{"floor:CollisionExit:ball", "area:TriggerExit:ball"};
    expected.insert(expected.end(), c.ballHears.begin(), c.ballHears.end());
    std::sort(expected.begin(), expected.end());
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(world.GetBodyCount(), bodies - 1);
    if (!c.wholeObject) {
        const glm::vec2 frozen = PositionOf(ball);
        RunFor(0.5);
        EXPECT_EQ(PositionOf(ball), frozen) << "a ball without body stays where it is";
    }
}

INSTANTIATE_TEST_SUITE_P(, RemovalTest,
                         ::testing::Values(RemovalCase{"ColliderAndBody", false,
                                                       {"ball:CollisionExit:floor", "ball:TriggerExit:area"}},
                                           RemovalCase{"WholeObject", true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Handlers may do anything to the other side, including freeing it on the spot.
class Remover : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    bool immediately = false;
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        log->push_back("area:TriggerEnter:" + other.GetGameObject().GetName());
        if (immediately)
            engine::DestroyImmediate(&other.GetGameObject());
        else
            other.GetGameObject().SetActive(false);
    }
    void OnTriggerExit2D(engine::Collider2D& other) override {
        log->push_back("area:TriggerExit:" + other.GetGameObject().GetName());
    }
};

TEST_F(ContactEventsTest, HandlerMayRemoveTheOtherSide) {
    for (bool immediately : {false, true}) {
        SCOPED_TRACE(immediately ? "DestroyImmediate" : "SetActive(false)");
        log.clear();
        auto& area = MakeBox({0.0f, 0.0f}, {2.0f, 1.0f}, "area", true);
        auto& remover = area.AddComponent<Remover>();
        remover.log = &log;
        remover.immediately = immediately;
        auto& ball = MakeBall({0.0f, 0.2f});
        Listen(ball);
        auto& other = MakeBall({0.0f, -0.2f}, "other");
        RunFor(0.1);
        // Each ball's exit comes inside the handler that removed it; the removed balls hear nothing.
        ASSERT_EQ(log.size(), 4u) << ::testing::PrintToString(log);
        for (size_t i : {0u, 2u}) {
            const std::string name = log[i].substr(log[i].rfind(':') + 1);
            EXPECT_EQ(log[i], "area:TriggerEnter:" + name);
            EXPECT_EQ(log[i + 1], "area:TriggerExit:" + name);
        }
        EXPECT_NE(log[0], log[2]);
        engine::DestroyImmediate(&area);
        if (!immediately) {
            engine::DestroyImmediate(&ball);
            engine::DestroyImmediate(&other);
        }
    }
}

TEST_F(ContactEventsTest, UnsimulatedBodyKeepsNoContacts) {
    auto& floor = MakeBox({0.0f, 0.0f}, {4.0f, 0.5f}, "floor");
    Listen(floor);
    auto& ball = MakeBall({0.0f, 0.6f});
    RunFor(0.5);
    log.clear();

    BodyOf(ball).SetSimulated(false);
    EXPECT_EQ(log, (Log{"floor:CollisionExit:ball"}));
    RunFor(0.5);
    EXPECT_EQ(log.size(), 1u);
    BodyOf(ball).SetSimulated(true);
    RunFor(0.1);
    EXPECT_EQ(log, (Log{"floor:CollisionExit:ball", "floor:CollisionEnter:ball"}));
}

}  // namespace
}  // namespace tavimo::test
