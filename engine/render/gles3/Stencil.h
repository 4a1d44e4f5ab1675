#pragma once
#include "engine/render/StencilState.h"
#include "engine/render/gles3/Gl.h"

namespace engine::gles3 {

// A surface's stencil use turned into GL state: "always" without writing switches the test
// off; a mask replaces the stencil with its reference where it draws, and may leave the
// colour alone.
class Stencil {
public:
    static void Apply(const StencilState& state);
};

}  // namespace engine::gles3
