/*
 * Checks how rectangles are laid out and how points pass between screen pixels and local units, in
 * both directions. The fixture builds one canvas, AddChild hangs rectangles under an object, and
 * ToCanvas turns a screen point into canvas units around the centre. Screen is static state, so
 * the fixture resets it on the way in and out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectVec.h"

using engine::Canvas;
using engine::RectTransform;
using engine::Screen;
using tavimo::test::VecNear;

namespace {

class RectTransformTest : public tavimo::test::EngineFixture {
protected:
    RectTransformTest() : canvasGo(scene->CreateGameObject("Canvas")) {
        // Tests that set no size of their own count on the reset screen being 1080 x 1920, where
        // the canvas scale is 1.
        Screen::Reset();
        canvas = &canvasGo.AddComponent<Canvas>();
        canvasRect = &canvasGo.AddComponent<RectTransform>();
    }
    ~RectTransformTest() override { Screen::Reset(); }

    RectTransform& AddChild(engine::GameObject& parent) { return parent.CreateChild("child").AddComponent<RectTransform>(); }

    glm::vec2 ToCanvas(const glm::vec2& screen) {
        glm::vec2 local{-1.0f};
        EXPECT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*canvasRect, screen, nullptr, local));
        return local;
    }

    engine::GameObject& canvasGo;
    Canvas* canvas = nullptr;
    RectTransform* canvasRect = nullptr;
};

}  // namespace

TEST_F(RectTransformTest, TheCanvasScalesFromTheReferenceResolution) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // Width and height are each divided by the reference 1080 x 1920, and match blends the two
    // ratios. For 1080 x 2340 these are 1 and 1.219: match 0 takes the first, 1 the second, and
    // 0.5 the root of their product, about 1.104.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {540, 960, 0.5f, 0.5f},
        {1080, 2340, 0.5f, std::sqrt(2340.0f / 1920.0f)},  // a taller phone: the geometric mean
        {1080, 2340, 0.0f, 1.0f},                           // matched on width alone
        {1080, 2340, 1.0f, 2340.0f / 1920.0f},              // matched on height alone
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->GetScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        EXPECT_TRUE(VecNear(canvas->GetSize() * c.scale, {c.width, c.height}, 1e-2f));
    }
}

TEST_F(RectTransformTest, ScreenPointsLandInCanvasSpaceAroundTheCentre) {
    EXPECT_TRUE(VecNear(ToCanvas({540, 960}), {0, 0}, 1e-3f));
    EXPECT_TRUE(VecNear(ToCanvas({0, 0}), {-540, -960}, 1e-3f));
    EXPECT_TRUE(VecNear(ToCanvas({1080, 1920}), {540, 960}, 1e-3f));

    Screen::SetSize(540, 960);  // half the pixels, the same layout
    // The scale is 0.5 and the centre (270, 480), so x is (0 - 270) / 0.5 = -540.
    EXPECT_TRUE(VecNear(ToCanvas({0, 0}), {-540, -960}, 1e-3f));
    EXPECT_TRUE(VecNear(ToCanvas({270, 480}), {0, 0}, 1e-3f));

    Screen::SetSize(1080, 2340);
    const float s = canvas->GetScaleFactor();
    EXPECT_TRUE(VecNear(ToCanvas({0, 0}), {-540 / s, -1170 / s}, 1e-2f));
    EXPECT_TRUE(VecNear(ToCanvas({540, 1170}), {0, 0}, 1e-3f));
}

TEST_F(RectTransformTest, AChildAnchoredAtTheCentreIsPlacedByACanvasPoint) {
    // The hint hand: the canvas point under a screen point, used as an anchored position,
    // puts the element's pivot back on that screen point, on any screen.
    RectTransform& hand = AddChild(canvasGo);
    for (const glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(720, 1600), glm::ivec2(1200, 1600)}) {
        Screen::SetSize(size.x, size.y);
        // On 1080 x 1920 this is the pixel (324, 1536), which ToCanvas makes (-216, 576). The
        // child keeps its default anchors at the canvas's centre, so that point serves unchanged
        // as its anchored position.
        const glm::vec2 screen{size.x * 0.3f, size.y * 0.8f};
        hand.anchoredPosition = ToCanvas(screen);
        EXPECT_TRUE(VecNear(hand.LocalPointToScreenPoint({0, 0}), screen, 1e-2f));
    }
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeLayOutTheRectangle) {
    RectTransform& corner = AddChild(canvasGo);
    corner.anchorMin = corner.anchorMax = {0, 0};
    corner.pivot = {0, 0};
    corner.anchoredPosition = {10, 20};
    corner.sizeDelta = {200, 100};
    Screen::SetSize(540, 960);
    // At scale 0.5, (10, 20) lands on (5, 10) and the far corner (210, 120) on (105, 60).
    EXPECT_TRUE(VecNear(corner.LocalPointToScreenPoint({0, 0}), {5, 10}, 1e-3f));
    EXPECT_TRUE(VecNear(corner.LocalPointToScreenPoint(corner.GetRect().max), {105, 60}, 1e-3f));

    RectTransform& stretched = AddChild(canvasGo);
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {1, 1};
    // With the anchors at opposite corners, sizeDelta is added to the parent's size: 1080 - 100 =
    // 980 by 1920 - 200 = 1720.
    stretched.sizeDelta = {-100, -200};
    EXPECT_TRUE(VecNear(stretched.GetRect().Size(), {980, 1720}, 1e-3f));
    EXPECT_TRUE(VecNear(stretched.GetRect().min, {-490, -860}, 1e-3f));

    // A grandchild lays out in its parent's rectangle.
    RectTransform& inner = AddChild(stretched.GetGameObject());
    inner.anchorMin = inner.anchorMax = {1, 1};
    // The parent's upper right corner is (490, 860) from the canvas's centre, which the scale of
    // 0.5 turns into the pixel (515, 910).
    EXPECT_TRUE(VecNear(inner.LocalPointToScreenPoint({0, 0}), {(540 + 490) * 0.5f, (960 + 860) * 0.5f}, 1e-3f));
}

TEST_F(RectTransformTest, RotationAndScaleOfTheTransformApplyAroundThePivot) {
    RectTransform& rect = AddChild(canvasGo);
    rect.GetTransform().SetLocalEulerAngles({0, 0, 90});
    rect.GetTransform().SetLocalScale({2, 2, 2});
    // (1, 0) is doubled to (2, 0), and the quarter turn makes that (0, 2), two pixels above the
    // centre (540, 960).
    EXPECT_TRUE(VecNear(rect.LocalPointToScreenPoint({1, 0}), {540, 962}, 1e-3f));
    glm::vec2 local;
    // ASSERT, because local has no value until the call succeeds.
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rect, {540, 962}, nullptr, local));
    EXPECT_TRUE(VecNear(local, {1, 0}, 1e-4f));

    // Seen this way the rectangle has no width on screen, so no single local point belongs to a
    // screen point and the call returns false.
    rect.GetTransform().SetLocalEulerAngles({0, 90, 0});  // seen edge-on
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(rect, {540, 962}, nullptr, local));
}

TEST_F(RectTransformTest, WithoutACanvasARectangleLaysOutInScreenPixels) {
    RectTransform& loose = scene->CreateGameObject("loose").AddComponent<RectTransform>();
    loose.anchorMin = loose.anchorMax = {1, 0};
    loose.anchoredPosition = {-40, 30};
    // Anchored at the lower right corner of the 1080 wide screen: 1080 - 40 = 1040, and 30 up.
    EXPECT_TRUE(VecNear(loose.LocalPointToScreenPoint({0, 0}), {1040, 30}, 1e-3f));
}
