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
// An animator that was just triggered gives its element (and what it holds) a short scale
// pop. World texts (TextMesh) are drawn flat on the screen where their point projects.
class CanvasPainter {
public:
    explicit CanvasPainter(const FontAtlas& atlas) : atlas_(atlas), layout_(atlas) {}

    void Paint(const Scene& scene, double now, UiDrawList& out);

    // How long the pop lasts and how much it grows at its height.
    static constexpr double kPopSeconds = 0.25;
    static constexpr float kPopScale = 0.12f;
    static float PopScale(double sinceTrigger);

private:
    void PaintElement(GameObject& go, const glm::mat4& pop, UiDrawList& out);
    void PaintOwn(GameObject& go, const RectTransform& rect, const glm::mat4& toScreen, UiDrawList& out);
    void PaintText(const std::string& text, const Color& color, const TextBox& box, const glm::mat4& toScreen, glm::vec2 origin,
                   UiDrawList& out);
    void PaintImage(const Image& image, const RectTransform::Rect& r, const glm::mat4& toScreen, UiDrawList& out);
    void PaintField(const InputField& field, const RectTransform& rect, const glm::mat4& toScreen, UiDrawList& out);
    void PaintWorldTexts(const Scene& scene, UiDrawList& out);
    glm::mat4 PopAround(GameObject& go, const RectTransform& rect, const glm::mat4& pop) const;

    const FontAtlas& atlas_;
    TextLayout layout_;
    std::vector<StyledChar> chars_;
    std::vector<PlacedGlyph> glyphs_;
    double now_ = 0.0;
};

}  // namespace engine
