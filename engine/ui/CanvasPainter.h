#pragma once
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Camera;
class GameObject;
class Scene;
class Image;
class Text;
class InputField;

// Turns the interface of a scene into a draw list: every active canvas, depth first, each
// element's image, input field and text before its children, so later siblings draw on top.
// An animator plays the clip its controller holds for its last trigger: the element and what
// it holds are scaled about the element's centre and faded together. World texts (TextMesh)
// are drawn flat on the screen where their point projects.
class CanvasPainter {
public:
    explicit CanvasPainter(const FontAtlas& atlas) : atlas_(atlas), layout_(atlas) {}

    void Paint(const Scene& scene, double now, UiDrawList& out);

private:
    // What the animators above an element do to it: a screen-space transform and an opacity.
    struct Motion {
        glm::mat4 transform{1.0f};
        float alpha = 1.0f;
    };

    void PaintElement(GameObject& go, const Motion& motion, UiDrawList& out);
    void PaintOwn(GameObject& go, const RectTransform& rect, const Motion& motion, UiDrawList& out);
    void PaintText(const std::string& text, const Color& color, const TextBox& box, const glm::mat4& toScreen, glm::vec2 origin,
                   UiDrawList& out);
    void PaintImage(const Image& image, const RectTransform::Rect& r, const glm::mat4& toScreen, float alpha, UiDrawList& out);
    void PaintField(const InputField& field, const RectTransform::Rect& r, const glm::mat4& toScreen, float alpha, UiDrawList& out);
    void PaintWorldTexts(const Scene& scene, UiDrawList& out);
    Motion Animate(GameObject& go, const RectTransform& rect, const Motion& motion) const;

    const FontAtlas& atlas_;
    TextLayout layout_;
    std::vector<StyledChar> chars_;
    std::vector<PlacedGlyph> glyphs_;
    double now_ = 0.0;
};

}  // namespace engine
