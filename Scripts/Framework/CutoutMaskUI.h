#pragma once
#include "engine/ui/Image.h"

namespace tavimo {

// An overlay image drawn only outside the mask shapes it sits under: a spotlight hole over one
// control. Stencil comparison 6 is "not equal".
class CutoutMaskUI : public engine::Image {
public:
    static constexpr int NotEqual = 6;

    // A new copy every time, so the image's own material is never changed.
    engine::MaterialPtr GetMaterialForRendering() const override;
};

}  // namespace tavimo
