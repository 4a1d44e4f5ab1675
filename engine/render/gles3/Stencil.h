#pragma once
#include "engine/render/gles3/Gl.h"

namespace engine::gles3 {

// A material's stencil comparison (the numbering materials use: 1 never … 8 always) turned
// into GL state; "always" switches the test off.
class Stencil {
public:
    static void Apply(int comparison);
    static constexpr int kAlways = 8;
};

}  // namespace engine::gles3
