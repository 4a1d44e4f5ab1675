#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/Game/Nux/NuxHand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace tavimo {
namespace {

struct TurnCase {
    glm::vec2 pull;
    float degrees;
};

// Left or right leaves the hand upright, up or down turns it a quarter, whichever way.
TEST(NuxHandTurnTest, TheTurnDependsOnTheAxisOfThePullNotItsSign) {
    const TurnCase cases[] = {{{1, 0}, 0}, {{-1, 0}, 0}, {{0, 1}, 90}, {{0, -1}, 90},
                              {{0.7071f, 0.7071f}, 45}, {{-0.8660f, 0.5f}, 30}, {{0, 0}, 0}};
    for (const TurnCase& c : cases)
        EXPECT_NEAR(NuxHand::TurnDegrees(c.pull), c.degrees, 1e-3f) << c.pull.x << ", " << c.pull.y;
}

struct DragCase {
    glm::vec2 start;
    glm::vec2 pull;
    float length;
};

// On a 1080 × 1920 canvas the drag is 200 units unless it would take the fingertip within
// 40 units of an edge; then it stops there, and a grip already at the margin gets none.
TEST(NuxHandDragTest, TheDragStopsShortOfTheCanvasEdge) {
    const DragCase cases[] = {
        {{0, 0}, {1, 0}, 200},          {{-400, 0}, {-1, 0}, 100},    {{400, 0}, {1, 0}, 100},
        {{-400, 0}, {1, 0}, 200},       {{0, 850}, {0, 1}, 70},        {{0, -900}, {0, -1}, 20},
        {{-500, 0}, {-1, 0}, 0},        {{-520, 0}, {-1, 0}, 0},       {{-420, 0}, {-0.6f, 0.8f}, 133.333f},
    };
    for (const DragCase& c : cases)
        EXPECT_NEAR(NuxHand::DragLengthWithin(c.start, c.pull, {1080, 1920}), c.length, 1e-3f)
            << c.start.x << ", " << c.start.y << " towards " << c.pull.x << ", " << c.pull.y;
}

class NuxHandTest : public test::EngineFixture {
protected:
    NuxHandTest() {
        engine::GameObject& root = scene->CreateGameObject("Hand");
        hand = &root.AddComponent<NuxHand>();
        move = &root.CreateChild("Move").AddComponent<engine::RectTransform>();
        turn = &move->GetGameObject().CreateChild("Rot").AddComponent<engine::RectTransform>();
        hand->MoveContainerGo = move;
        hand->RotContainerGo = turn;
        Tick();
    }
    float Scale() const { return move->GetTransform().GetLocalScale().x; }

    NuxHand* hand = nullptr;
    engine::RectTransform* move = nullptr;
    engine::RectTransform* turn = nullptr;
};

// Press (1.1 -> 0.95 in 0.1 s), pause 0.1 s, drag 200 units along the pull in 0.6 s while
// shrinking to 0.9, then start again from the grip.
TEST_F(NuxHandTest, OneCyclePressesDragsAlongThePullAndStartsAgain) {
    hand->AnimateNuxHand({0.0f, -1.0f});
    const float turned = glm::degrees(glm::angle(turn->GetTransform().GetRotation()));
    EXPECT_NEAR(turned, 90.0f, 1e-3f);
    EXPECT_NEAR(Scale(), 1.1f, 1e-6f);

    RunFor(0.1);
    EXPECT_NEAR(Scale(), 0.95f, 0.02f);
    EXPECT_NEAR(move->anchoredPosition.y, 0.0f, 1e-3f) << "no drag before the pause";
    RunFor(0.65);
    EXPECT_NEAR(move->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_LT(move->anchoredPosition.y, -190.0f) << "the drag follows the pull, downwards";
    EXPECT_NEAR(Scale(), 0.9f, 0.02f);
    RunFor(0.1);
    EXPECT_NEAR(move->anchoredPosition.y, 0.0f, 1e-3f) << "back at the grip for the next cycle";
    EXPECT_GT(Scale(), 0.95f);
}

}  // namespace
}  // namespace tavimo
