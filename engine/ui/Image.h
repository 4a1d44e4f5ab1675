#pragma once
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A coloured interface image, optionally showing a named sprite or a texture (tinted by the colour).
class Image : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    const std::string& GetSprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    // The material the image is usually drawn with (none: the interface's default).
    MaterialPtr material;
    TexturePtr texture;
    // What the renderer draws it with this time; masks hand out adjusted copies.
    virtual MaterialPtr GetMaterialForRendering() const { return material; }

private:
    Color color_ = Color::White();
    std::string sprite_;
};

}  // namespace engine
