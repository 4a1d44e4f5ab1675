#pragma once
#include <cstddef>

#include "engine/render/gles3/DrawStats.h"
#include "engine/render/gles3/Gl.h"
#include "engine/render/gles3/ShaderProgram.h"
#include "engine/render/gles3/StreamBuffer.h"
#include "engine/render/gles3/TextureCache.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine::gles3 {

// Draws a frame's interface draw list over the world, one call per batch, with the font atlas
// bound and the batch's texture beside it.
class UiPass {
public:
    explicit UiPass(const FontAtlas& atlas);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void Draw(const UiDrawList& list, int screenWidth, int screenHeight, DrawStats& stats);

private:
    void DrawBatch(const UiDrawList::Batch& batch, DrawStats& stats);

    ShaderProgram program_;
    GLint screen_, atlasSampler_, imageSampler_;
    TextureCache textures_;
    GLuint atlas_ = 0;
    GLuint vao_ = 0;
    StreamBuffer vertices_;
};

}  // namespace engine::gles3
