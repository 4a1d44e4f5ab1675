/*
 * Copies the material the base image would render with, or builds a UI one when it has none, and
 * changes only the copy's stencil comparison.
 */
#include "Scripts/Framework/CutoutMaskUI.h"

#include <memory>

namespace tavimo {

engine::MaterialPtr CutoutMaskUI::GetMaterialForRendering() const {
    const engine::MaterialPtr usual = engine::Image::GetMaterialForRendering();
    auto copy = usual ? std::make_shared<engine::Material>(*usual) : std::make_shared<engine::Material>("UI", engine::ShaderKind::UI);
    copy->SetStencilComp(NotEqual);
    return copy;
}

}  // namespace tavimo
