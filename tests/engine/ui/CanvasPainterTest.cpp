/*
 * Paints small canvases into a UiDrawList and checks the quads, colours and batches that come out.
 * Element builds the hierarchy, Paint fills the list for a given time, and the tests then read
 * vertices by index. A quad takes six vertices, so quad n starts at vertex 6n. Sprite looks and
 * animator controllers are found by name in static libraries, so what a test registers there has
 * to be cleared again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

using engine::CanvasPainter;
using engine::UiDrawList;

namespace {

// A 1080 x 1920 screen, so canvas units are screen pixels.
class CanvasPainterTest : public tavimo::test::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::Screen::Reset();
        engine::SpriteLibrary::Clear();
    }

    engine::GameObject& Element(engine::GameObject& parent, const char* name, glm::vec2 size) {
        auto& go = parent.CreateChild(name);
        go.AddComponent<engine::RectTransform>().sizeDelta = size;
        return go;
    }

    // Returns the fixture's own list, emptied and filled again, so a reference kept from an
    // earlier call shows the newest painting.
    const UiDrawList& Paint(double now) {
        list.Clear();
        painter.Paint(*scene, now, list);
        return list;
    }

    static const engine::FontAtlas& Atlas() {
        // Loaded once on first use and then shared, since the painter that needs it is built anew
        // for each test.
        static const engine::FontAtlas atlas = engine::FontAtlas::Load(TAVIMO_FONT_DIR);
        return atlas;
    }

    // The width on screen of the first quad.
    float FirstQuadWidth() const { return list.GetVertices()[1].position.x - list.GetVertices()[0].position.x; }

    engine::GameObject& canvas = scene->CreateGameObject("Canvas");
    CanvasPainter painter{Atlas()};
    UiDrawList list;
};

TEST_F(CanvasPainterTest, ActiveImagesTextsAndFieldsAreDrawnInHierarchyOrder) {
    auto& panel = Element(canvas, "Panel", {400.0f, 200.0f});
    panel.AddComponent<engine::Image>().SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    Element(panel, "Label", {400.0f, 100.0f}).AddComponent<engine::Text>().SetText("Hi");
    Element(canvas, "Field", {300.0f, 100.0f}).AddComponent<engine::InputField>().text = "12";
    Paint(0.0);
    // The panel, two glyphs, the field's box, two glyphs.
    ASSERT_EQ(list.GetQuadCount(), 6);
    // Quad 0 is the panel, quads 1 and 2 its glyphs and quad 3 the field's box, so vertex 6 opens
    // the first glyph and vertex 3 x 6 = 18 the box. params.x is 1 for a glyph and 0 for a box.
    EXPECT_EQ(list.GetVertices().front().color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(list.GetVertices()[6].params.x, 1.0f) << "a glyph after its panel";
    EXPECT_EQ(list.GetVertices()[18].params.x, 0.0f) << "the field's box";

    panel.SetActive(false);
    Paint(0.0);
    // What is left is the field: its box and two glyphs.
    EXPECT_EQ(list.GetQuadCount(), 3) << "an inactive panel hides what it holds";
}

TEST_F(CanvasPainterTest, ASpritesLookRoundsItsCornersAndTintsIt) {
    engine::SpriteLibrary::Register("pill", {engine::SpriteShape::Ellipse, 0.0f, {0.5f, 1.0f, 1.0f, 1.0f}});
    auto& image = Element(canvas, "Pill", {400.0f, 100.0f}).AddComponent<engine::Image>();
    image.SetSprite("pill");
    Paint(0.0);
    ASSERT_EQ(list.GetQuadCount(), 1);
    // The short side of 400 x 100 is 100, so the radius in params.w is 100 / 2 = 50.
    EXPECT_FLOAT_EQ(list.GetVertices()[0].params.w, 50.0f) << "an ellipse look rounds by half the short side";
    EXPECT_FLOAT_EQ(list.GetVertices()[0].color.r, 0.5f);
    // An unknown sprite name is no error: the image is still drawn, with square corners.
    image.SetSprite("never registered");
    Paint(0.0);
    EXPECT_FLOAT_EQ(list.GetVertices()[0].params.w, 0.0f) << "a plain rectangle";
}

// A grow-and-fade clip: scale 1 -> 2 and alpha 1 -> 0 over a second, straight lines.
engine::AnimatorClip GrowAndFade() {
    engine::AnimatorClip clip;
    // The arguments are start time, start value, end time and end value, so at 0.5 s the scale is
    // 1.5 and the alpha 0.5.
    clip.scale = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    clip.alpha = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    return clip;
}

// The element and what it holds follow the clip of the last trigger, about the element's
// centre, from the moment the trigger came; a trigger without a clip, or a controller never
// registered, leaves them still.
TEST_F(CanvasPainterTest, AnAnimatorPlaysItsControllersClipOnItsElementAndWhatItHolds) {
    engine::AnimatorController controller;
    controller.SetClip("TriggerHide", GrowAndFade());
    // The animator below is given no controller name and still plays this clip, so "default" is
    // the name it starts with.
    engine::AnimatorLibrary::Register("default", controller);
    auto& panel = Element(canvas, "Panel", {400.0f, 200.0f});
    panel.AddComponent<engine::Image>();
    Element(panel, "Child", {100.0f, 100.0f}).AddComponent<engine::Image>();
    auto& animator = panel.AddComponent<engine::Animator>();
    animator.SetTrigger("TriggerHide");
    // Paint times are counted from the trigger's own time, so the clip's age is known whatever the
    // clock reads.
    const double fired = animator.GetFiredTriggers().back().time;
    Paint(fired + 0.5);
    EXPECT_NEAR(FirstQuadWidth(), 400.0f * 1.5f, 0.01f);
    // Vertices 6 and 7 belong to the child's quad. It has no animator, so its growth from 100 to
    // 150 comes from the panel's clip.
    EXPECT_NEAR(list.GetVertices()[7].position.x - list.GetVertices()[6].position.x, 100.0f * 1.5f, 0.01f);
    EXPECT_NEAR(list.GetVertices()[0].position.x + FirstQuadWidth() * 0.5f, 540.0f, 0.01f) << "about its centre";
    EXPECT_NEAR(list.GetVertices()[0].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(list.GetVertices()[6].color.a, 0.5f, 1e-4f) << "its child fades with it";
    EXPECT_EQ(Paint(fired + 2.0).GetQuadCount(), 0) << "held at its end: faded out, nothing drawn";

    // The latest trigger decides even when it has no clip: the finished fade no longer applies and
    // the panel is back at full size.
    animator.SetTrigger("Pressed");
    Paint(animator.GetFiredTriggers().back().time + 0.5);
    EXPECT_FLOAT_EQ(FirstQuadWidth(), 400.0f) << "no clip for this trigger";
    animator.SetTrigger("TriggerHide");
    // TriggerHide does have a clip in the registered controller, so it is the unknown controller
    // name that keeps the panel still here.
    animator.controller = "never registered";
    Paint(animator.GetFiredTriggers().back().time + 0.5);
    EXPECT_FLOAT_EQ(FirstQuadWidth(), 400.0f);
    engine::AnimatorLibrary::Clear();
}

// A nested animator's fade multiplies its parent's: a faded card fades its buttons too.
TEST_F(CanvasPainterTest, NestedFadesMultiply) {
    engine::AnimatorController controller;
    engine::AnimatorClip half;
    half.alpha = engine::AnimationCurve::Constant(0.5f);
    controller.SetClip("TriggerShow", half);
    engine::AnimatorLibrary::Register("default", controller);
    auto& outer = Element(canvas, "Outer", {400.0f, 200.0f});
    auto& inner = Element(outer, "Inner", {100.0f, 100.0f});
    inner.AddComponent<engine::Image>();
    for (engine::GameObject* go : {&outer, &inner}) go->AddComponent<engine::Animator>().SetTrigger("TriggerShow");
    // Outer has no image, so vertex 0 is Inner's: its own 0.5 times Outer's 0.5 gives 0.25.
    EXPECT_NEAR(Paint(0.1).GetVertices()[0].color.a, 0.25f, 1e-4f);
    engine::AnimatorLibrary::Clear();
}

// Plain images and texts share one batch; a mask and a textured image each get their own,
// and what follows them goes back to the plain state.
TEST_F(CanvasPainterTest, MasksAndTexturesStartTheirOwnBatches) {
    auto texture = std::make_shared<engine::Texture2D>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    Element(canvas, "Plain", {10.0f, 10.0f}).AddComponent<engine::Image>();
    auto& mask = Element(canvas, "Mask", {10.0f, 10.0f}).AddComponent<engine::Image>();
    mask.material = std::make_shared<engine::Material>("Mask", engine::ShaderKind::UI);
    mask.material->SetStencil({engine::StencilState::kAlways, 2, true, false});
    Element(canvas, "Picture", {10.0f, 10.0f}).AddComponent<engine::Image>().texture = texture;
    Element(canvas, "After", {10.0f, 10.0f}).AddComponent<engine::Image>();
    const auto& batches = Paint(0.0).GetBatches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[1].stencil.reference, 2);
    EXPECT_TRUE(batches[1].stencil.writesReference);
    // A batch refers to its texture by plain pointer, so an owner, here the shared pointer, must
    // keep the texture alive while the list is used.
    EXPECT_EQ(batches[2].texture, texture.get());
    EXPECT_EQ(batches[3].stencil, engine::StencilState{});
    EXPECT_EQ(batches[3].texture, nullptr);
    // first and count are in vertices, and the last batch must end where the list ends, so that no
    // trailing quad is left undrawn.
    EXPECT_EQ(batches[3].first + batches[3].count, list.GetVertices().size());
}

}  // namespace
