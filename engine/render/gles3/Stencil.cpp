/*
 * Translates a stencil state into GL calls; each call sets all it needs, whatever was applied
 * before.
 */
#include "engine/render/gles3/Stencil.h"

namespace engine::gles3 {

void Stencil::Apply(const StencilState& state) {
    static const GLenum kFunctions[] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    const bool tests = state.comparison > 0 && state.comparison < StencilState::kAlways;
    const GLboolean color = state.writesColor ? GL_TRUE : GL_FALSE;
    // Set before the early return, so a state without stencil use still restores colour writing
    // after a mask.
    glColorMask(color, color, color, color);
    if (!tests && !state.writesReference) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    // GL writes the stencil only while its test is enabled, so a mask that tests nothing passes
    // with GL_ALWAYS.
    glStencilFunc(tests ? kFunctions[state.comparison] : GL_ALWAYS, state.reference, 0xFF);
    const GLenum pass = state.writesReference ? GL_REPLACE : GL_KEEP;
    glStencilOp(GL_KEEP, GL_KEEP, pass);
}

}  // namespace engine::gles3
