#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Color Tinted(Color c, const Color& tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

float CornerRadius(const SpriteLook& look, glm::vec2 size) {
    const float shortSide = std::min(size.x, size.y);
    switch (look.shape) {
        case SpriteShape::Rectangle: return 0.0f;
        case SpriteShape::Ellipse: return shortSide * 0.5f;
        default: return look.cornerRadius * shortSide;
    }
}

// The field's own look: a light box with dark text, inset from its edges.
const Color kFieldBox{0.95f, 0.95f, 0.97f, 1.0f};
const Color kFieldText{0.10f, 0.11f, 0.16f, 1.0f};
constexpr float kFieldInset = 24.0f;

}  // namespace

float CanvasPainter::PopScale(double sinceTrigger) {
    if (sinceTrigger < 0.0 || sinceTrigger >= kPopSeconds) return 1.0f;
    return 1.0f + kPopScale * static_cast<float>(std::sin(3.14159265358979 * sinceTrigger / kPopSeconds));
}

void CanvasPainter::Paint(const Scene& scene, double now, UiDrawList& out) {
    now_ = now;
    PaintWorldTexts(scene, out);
    scene.ForEachInHierarchy(false, [&](GameObject& go) {
        if (go.GetComponent<Canvas>() && go.GetComponent<RectTransform>()) PaintElement(go, glm::mat4(1.0f), out);
    });
}

void CanvasPainter::PaintElement(GameObject& go, const glm::mat4& pop, UiDrawList& out) {
    glm::mat4 childPop = pop;
    if (const RectTransform* rect = go.GetComponent<RectTransform>()) {
        childPop = PopAround(go, *rect, pop);
        PaintOwn(go, *rect, childPop * rect->GetLocalToScreenMatrix(), out);
    }
    for (int i = 0; i < go.GetChildCount(); ++i)
        if (go.GetChild(i).IsActiveSelf()) PaintElement(go.GetChild(i), childPop, out);
}

// A screen-space scale about the element's centre while its last trigger is fresh.
glm::mat4 CanvasPainter::PopAround(GameObject& go, const RectTransform& rect, const glm::mat4& pop) const {
    const Animator* animator = go.GetComponent<Animator>();
    if (!animator || !animator->IsEnabled() || animator->GetFiredTriggers().empty()) return pop;
    const float scale = PopScale(now_ - animator->GetFiredTriggers().back().time);
    if (scale == 1.0f) return pop;
    const RectTransform::Rect r = rect.GetRect();
    const glm::vec3 centre(pop * rect.GetLocalToScreenMatrix() * glm::vec4((r.min + r.max) * 0.5f, 0.0f, 1.0f));
    return glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f)) *
           glm::translate(glm::mat4(1.0f), -centre) * pop;
}

void CanvasPainter::PaintOwn(GameObject& go, const RectTransform& rect, const glm::mat4& toScreen, UiDrawList& out) {
    const RectTransform::Rect r = rect.GetRect();
    if (const Image* image = go.GetComponent<Image>(); image && image->IsEnabled()) PaintImage(*image, r, toScreen, out);
    if (const InputField* field = go.GetComponent<InputField>(); field && field->IsEnabled()) PaintField(*field, rect, toScreen, out);
    if (const Text* text = go.GetComponent<Text>(); text && text->IsEnabled()) {
        const TextBox box{r.Size(), text->GetFontSize(), text->GetAlignment(), text->GetWrap()};
        PaintText(text->GetText(), text->GetColor(), box, toScreen, r.min, out);
    }
}

// An image draws with the stencil use of the material it renders with (a mask marks, a
// cut-out tests); what follows it draws with the plain state again.
void CanvasPainter::PaintImage(const Image& image, const RectTransform::Rect& r, const glm::mat4& toScreen, UiDrawList& out) {
    const MaterialPtr material = image.GetMaterialForRendering();
    out.SetState(material ? material->GetStencil() : StencilState{}, image.texture.get());
    if (image.texture) {
        out.AddTexturedRect(toScreen, r.min, r.max, image.GetColor());
    } else {
        const SpriteLook& look = SpriteLibrary::Find(image.GetSprite());
        out.AddRect(toScreen, r.min, r.max, Tinted(image.GetColor(), look.tint), CornerRadius(look, r.Size()), ShapeKind(look.shape));
    }
    out.SetState({});
}

void CanvasPainter::PaintField(const InputField& field, const RectTransform& rect, const glm::mat4& toScreen, UiDrawList& out) {
    const RectTransform::Rect r = rect.GetRect();
    out.AddRect(toScreen, r.min, r.max, kFieldBox, std::min(r.Size().x, r.Size().y) * 0.2f);
    const glm::vec2 inset(kFieldInset, 0.0f);
    const TextBox box{r.Size() - inset * 2.0f, r.Size().y * 0.5f, TextAnchor::MiddleLeft, false};
    PaintText(field.text, kFieldText, box, toScreen, r.min + inset, out);
}

void CanvasPainter::PaintText(const std::string& text, const Color& color, const TextBox& box, const glm::mat4& toScreen,
                              glm::vec2 origin, UiDrawList& out) {
    if (text.empty() || color.a <= 0.0f) return;
    TextMarkup::Parse(text, color, chars_);
    glyphs_.clear();
    layout_.Place(chars_, box, glyphs_);
    for (const PlacedGlyph& g : glyphs_) out.AddGlyph(toScreen, origin + g.min, origin + g.max, g.uvMin, g.uvMax, g.color);
}

// A world text is as tall as its character size times its font size over ten world units,
// drawn at the size that height has on screen at its distance.
void CanvasPainter::PaintWorldTexts(const Scene& scene, UiDrawList& out) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const float pixelsPerUnitAtOne =
        static_cast<float>(Screen::GetHeight()) / (2.0f * std::tan(camera->fieldOfView * 0.5f * 0.017453292f));
    scene.ForEachInHierarchy(false, [&](GameObject& go) {
        const TextMesh* mesh = go.GetComponent<TextMesh>();
        if (!mesh || !mesh->IsEnabled()) return;
        const glm::vec3 screen = camera->WorldToScreenPoint(go.GetTransform().GetPosition());
        if (screen.z <= camera->nearClipPlane) return;
        const float pixels = mesh->characterSize * static_cast<float>(mesh->fontSize) * 0.1f * pixelsPerUnitAtOne / screen.z;
        const TextBox box{glm::vec2(0.0f), pixels, TextAnchor::MiddleCenter, false};
        PaintText(mesh->text, mesh->color, box, glm::translate(glm::mat4(1.0f), glm::vec3(screen.x, screen.y, 0.0f)), glm::vec2(0.0f),
                  out);
    });
}

}  // namespace engine
