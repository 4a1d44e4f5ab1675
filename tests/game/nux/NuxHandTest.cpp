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

// The picture reaches 136 units right of the fingertip and 34 left of it unturned (150 and
// 37 pressed), 136 above it turned a quarter; at the drag's end it is at 0.9 of that. The
// drag stops where the picture, not only the fingertip, would come within 10 units of the
// canvas's edge: 540 - 10 - 0.9 × 136 = 407.6 to the right and 540 - 10 - 0.9 × 34 = 499.4
// to the left on a 1080 × 1920 canvas; the fingertip's own 40 still holds.
TEST(NuxHandDragTest, TheWholePictureStaysInsideTheCanvasAtTheEndOfTheDrag) {
    const DragCase cases[] = {
        {{0, 0}, {1, 0}, 200},       {{300, 0}, {1, 0}, 107.6f},  {{407.6f, 0}, {1, 0}, 0},  {{-400, 0}, {-1, 0}, 99.4f},
        {{-480, 0}, {-1, 0}, 19.4f}, {{0, 700}, {0, 1}, 127.6f},  {{0, 900}, {0, 1}, 0},     {{-400, 0}, {1, 0}, 200},
    };
    for (const DragCase& c : cases) {
        const float length = NuxHand::DragLengthKeepingHandWithin(c.start, c.pull, {1080, 1920});
        EXPECT_NEAR(length, c.length, 1e-2f) << c.start.x << ", " << c.start.y << " towards " << c.pull.x << ", " << c.pull.y;
        if (length == 0.0f) continue;  // a grip already at the edge: no drag to judge
        const NuxHand::Extent picture = NuxHand::PictureAround(NuxHand::TurnDegrees(c.pull), NuxHand::DraggedScale);
        const glm::vec2 end = c.start + c.pull * length;
        EXPECT_LE(end.x + picture.max.x, 540.0f - NuxHand::PictureMargin + 1e-2f);
        EXPECT_GE(end.x + picture.min.x, -540.0f + NuxHand::PictureMargin - 1e-2f);
        EXPECT_LE(end.y + picture.max.y, 960.0f - NuxHand::PictureMargin + 1e-2f);
    }
}

// The picture's box round the fingertip, as the scene lays the hand out, turned and scaled.
TEST(NuxHandDragTest, ThePictureReachesMostlyRightAndDownFromTheFingertip) {
    const NuxHand::Extent upright = NuxHand::PictureAround(0.0f, 1.0f);
    EXPECT_NEAR(upright.min.x, -34.0f, 1e-3f);
    EXPECT_NEAR(upright.max.x, 136.0f, 1e-3f);
    EXPECT_NEAR(upright.min.y, -190.0f, 1e-3f);
    EXPECT_NEAR(upright.max.y, 10.0f, 1e-3f);
    const NuxHand::Extent turned = NuxHand::PictureAround(90.0f, 1.1f);
    EXPECT_NEAR(turned.min.x, -11.0f, 1e-3f);
    EXPECT_NEAR(turned.max.x, 209.0f, 1e-3f);
    EXPECT_NEAR(turned.min.y, -37.4f, 1e-3f);
    EXPECT_NEAR(turned.max.y, 149.6f, 1e-3f);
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
