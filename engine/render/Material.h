#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/StencilState.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, Sprite, Particle, UI };

// How a surface is drawn: a shader kind, named colours ("_Color" is the main one) and a
// stencil comparison. Renderers share materials; copy one to change it for a single object.
class Material {
public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit) : name_(std::move(name)), shader_(shader) {}

    const std::string& GetName() const { return name_; }
    ShaderKind GetShader() const { return shader_; }

    bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
    // White for a property never set.
    Color GetColor(const std::string& property = "_Color") const;
    void SetColor(const std::string& property, const Color& color) { colors_[property] = color; }
    void SetColor(const Color& color) { SetColor("_Color", color); }

    // The comparison the stencil test uses (8: always, 6: not equal, …).
    int GetStencilComp() const { return stencil_.comparison; }
    void SetStencilComp(int comp) { stencil_.comparison = comp; }
    // The whole stencil use, with the reference a mask writes and comparisons test against.
    const StencilState& GetStencil() const { return stencil_; }
    void SetStencil(const StencilState& stencil) { stencil_ = stencil; }

private:
    std::string name_;
    ShaderKind shader_;
    std::map<std::string, Color> colors_;
    StencilState stencil_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
