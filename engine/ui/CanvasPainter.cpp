/*
 * Fills a draw list with the scene's world texts and then its canvases, each walked from its root
 * down, an element before its children. A Motion, made of a screen-space transform and an opacity,
 * travels down the walk: an element's animator clip is combined with what its parent passed on,
 * and the result applies to its own image, field and text and to everything below it. Text from
 * all sources ends in PaintText, which parses, lays out and adds glyphs through buffers the
 * painter keeps between calls.
 */
#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Color Tinted(Color c, const Color& tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

float CornerRadius(const SpriteLook& look, glm::vec2 size) {
    const float shortSide = std::min(size.x, size.y);
    switch (look.shape) {
        case SpriteShape::Rectangle: return 0.0f;
        case SpriteShape::Ellipse: return shortSide * 0.5f;
        // Here the look's radius is a fraction of the shorter side, so 0.25 on a 200 × 80 element
        // rounds its corners by 20.
        default: return look.cornerRadius * shortSide;
    }
}

// The field's own look: a light box with dark text, inset from its edges.
const Color kFieldBox{0.95f, 0.95f, 0.97f, 1.0f};
const Color kFieldText{0.10f, 0.11f, 0.16f, 1.0f};
constexpr float kFieldInset = 24.0f;

}  // namespace

// `now` must be on the clock that stamps triggers, Time::timeAsDouble, because Animate subtracts
// one from the other. It is stored before the walk starts, since Animate reads it from the member.
void CanvasPainter::Paint(const Scene& scene, double now, UiDrawList& out) {
    now_ = now;
    PaintWorldTexts(scene, out);
    scene.ForEachInHierarchy(false, [&](GameObject& go) {
        if (go.GetComponent<Canvas>() && go.GetComponent<RectTransform>()) PaintElement(go, Motion{}, out);
    });
}

// An object without a RectTransform draws nothing itself but hands its parent's motion on
// unchanged, so a plain grouping object does not break an animation running above it.
void CanvasPainter::PaintElement(GameObject& go, const Motion& motion, UiDrawList& out) {
    Motion childMotion = motion;
    if (const RectTransform* rect = go.GetComponent<RectTransform>()) {
        childMotion = Animate(go, *rect, motion);
        // A faded-out element and all it holds draw nothing at all.
        if (childMotion.alpha <= 0.0f) return;
        PaintOwn(go, *rect, childMotion, out);
    }
    // An inactive child is skipped together with its whole subtree.
    for (int i = 0; i < go.GetChildCount(); ++i)
        if (go.GetChild(i).IsActiveSelf()) PaintElement(go.GetChild(i), childMotion, out);
}

// The pose of the clip of the animator's last trigger: a screen-space scale about the
// element's centre, and its opacity on top of what the elements above it already have.
CanvasPainter::Motion CanvasPainter::Animate(GameObject& go, const RectTransform& rect, const Motion& motion) const {
    const Animator* animator = go.GetComponent<Animator>();
    if (!animator || !animator->IsEnabled() || animator->GetFiredTriggers().empty()) return motion;
    const AnimatorController* controller = AnimatorLibrary::Find(animator->controller);
    const Animator::FiredTrigger& last = animator->GetFiredTriggers().back();
    const AnimatorClip* clip = controller ? controller->Find(last.id) : nullptr;
    if (!clip) return motion;
    // A trigger fired at 12.0 and painted at 12.25 samples its clip at 0.25 seconds. No playing
    // state is kept, so firing a trigger again restarts the motion.
    const AnimatorClip::Pose pose = clip->Sample(now_ - last.time);
    Motion animated{motion.transform, motion.alpha * pose.alpha};
    // The opacity is already combined here; at a scale of exactly 1 the inherited transform can be
    // passed on as it is.
    if (pose.scale == 1.0f) return animated;
    const RectTransform::Rect r = rect.GetRect();
    // The centre is taken after the inherited motion, where the parent's animation has already
    // moved it. Using the resting position would make the element drift while both animate.
    const glm::vec3 centre(motion.transform * rect.GetLocalToScreenMatrix() * glm::vec4((r.min + r.max) * 0.5f, 0.0f, 1.0f));
    // Read from right to left: the inherited motion, the centre moved to the origin, the scale,
    // the move back. With the centre at x = 500 and a scale of 1.2, a point at 600 lands on 620
    // while the centre stays put.
    animated.transform = glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), glm::vec3(pose.scale, pose.scale, 1.0f)) *
                         glm::translate(glm::mat4(1.0f), -centre) * motion.transform;
    return animated;
}

// The order sets the layering within one element: image first, then the field, then the text.
void CanvasPainter::PaintOwn(GameObject& go, const RectTransform& rect, const Motion& motion, UiDrawList& out) {
    const RectTransform::Rect r = rect.GetRect();
    const glm::mat4 toScreen = motion.transform * rect.GetLocalToScreenMatrix();
    if (const Image* image = go.GetComponent<Image>(); image && image->IsEnabled()) PaintImage(*image, r, toScreen, motion.alpha, out);
    if (const InputField* field = go.GetComponent<InputField>(); field && field->IsEnabled())
        PaintField(*field, r, toScreen, motion.alpha, out);
    if (const Text* text = go.GetComponent<Text>(); text && text->IsEnabled()) {
        const TextBox box{r.Size(), text->GetFontSize(), text->GetAlignment(), text->GetWrap(), text->GetShrinkToFit()};
        PaintText(text->GetText(), Faded(text->GetColor(), motion.alpha), box, toScreen, r.min, out);
    }
}

// An image draws with the stencil use of the material it renders with (a mask marks, a
// cut-out tests); what follows it draws with the plain state again.
void CanvasPainter::PaintImage(const Image& image, const RectTransform::Rect& r, const glm::mat4& toScreen, float alpha,
                               UiDrawList& out) {
    const MaterialPtr material = image.GetMaterialForRendering();
    out.SetState(material ? material->GetStencil() : StencilState{}, image.texture.get());
    const Color color = Faded(image.GetColor(), alpha);
    // A textured image takes only its own colour; the sprite look's tint, shape and corners apply
    // to the untextured case.
    if (image.texture) {
        out.AddTexturedRect(toScreen, r.min, r.max, color);
    } else {
        const SpriteLook& look = SpriteLibrary::Find(image.GetSprite());
        out.AddRect(toScreen, r.min, r.max, Tinted(color, look.tint), CornerRadius(look, r.Size()), ShapeKind(look.shape));
    }
    out.SetState({});
}

void CanvasPainter::PaintField(const InputField& field, const RectTransform::Rect& r, const glm::mat4& toScreen, float alpha,
                               UiDrawList& out) {
    out.AddRect(toScreen, r.min, r.max, Faded(kFieldBox, alpha), std::min(r.Size().x, r.Size().y) * 0.2f);
    const glm::vec2 inset(kFieldInset, 0.0f);
    // The inset is taken from both sides but only across: a 300 × 80 field leaves 252 for its
    // text, at a font size of 40. Shifting the origin by one inset below makes the two margins
    // equal.
    const TextBox box{r.Size() - inset * 2.0f, r.Size().y * 0.5f, TextAnchor::MiddleLeft, false};
    PaintText(field.text, Faded(kFieldText, alpha), box, toScreen, r.min + inset, out);
}

void CanvasPainter::PaintText(const std::string& text, const Color& color, const TextBox& box, const glm::mat4& toScreen,
                              glm::vec2 origin, UiDrawList& out) {
    if (text.empty() || color.a <= 0.0f) return;
    TextMarkup::Parse(text, color, chars_);
    // The buffer is shared by every text painted, so it is emptied before this one is laid out.
    glyphs_.clear();
    layout_.Place(chars_, box, glyphs_);
    for (const PlacedGlyph& g : glyphs_) out.AddGlyph(toScreen, origin + g.min, origin + g.max, g.uvMin, g.uvMax, g.color);
}

// A world text is as tall as its character size times its font size over ten world units,
// drawn at the size that height has on screen at its distance.
void CanvasPainter::PaintWorldTexts(const Scene& scene, UiDrawList& out) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    // Pixels covered by one world unit at distance 1, with the field of view turned from degrees
    // to radians. At 60 degrees on a screen 1080 high this is about 935.
    const float pixelsPerUnitAtOne =
        static_cast<float>(Screen::GetHeight()) / (2.0f * std::tan(camera->fieldOfView * 0.5f * 0.017453292f));
    scene.ForEachInHierarchy(false, [&](GameObject& go) {
        const TextMesh* mesh = go.GetComponent<TextMesh>();
        if (!mesh || !mesh->IsEnabled()) return;
        const glm::vec3 screen = camera->WorldToScreenPoint(go.GetTransform().GetPosition());
        // Skips texts behind the camera or nearer than its near plane; with a positive near plane
        // this also keeps the division by screen.z below away from zero.
        if (screen.z <= camera->nearClipPlane) return;
        // Character size 0.1 at font size 40 is 0.4 units tall; at distance 10 with 935 pixels per
        // unit that gives about 37 pixels.
        const float pixels = mesh->characterSize * static_cast<float>(mesh->fontSize) * 0.1f * pixelsPerUnitAtOne / screen.z;
        // An empty box anchored at its middle centres the text on the projected point.
        const TextBox box{glm::vec2(0.0f), pixels, TextAnchor::MiddleCenter, false};
        PaintText(mesh->text, mesh->color, box, glm::translate(glm::mat4(1.0f), glm::vec3(screen.x, screen.y, 0.0f)), glm::vec2(0.0f),
                  out);
    });
}

}  // namespace engine
