/*
 * The constructor uploads the font atlas with its mipmaps and describes the vertex layout once.
 * Each Draw then sends the whole list's vertices in one upload and walks the batches in list
 * order, so later ones cover earlier ones. The atlas stays on texture unit 0 and a batch's own
 * image goes to unit 1, which lets one program serve glyphs, images and shapes.
 */
#include "engine/render/gles3/UiPass.h"

#include <algorithm>
#include <vector>

#include "engine/render/gles3/MipmapChain.h"
#include "engine/render/gles3/Shaders.h"
#include "engine/render/gles3/Stencil.h"

namespace engine::gles3 {
namespace {

using Vertex = UiDrawList::Vertex;

void Attribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

UiPass::UiPass(const FontAtlas& atlas)
    : program_("ui", Shaders::kUiVertex, Shaders::kUiFragment.c_str()), screen_(program_.Uniform("uScreen")), atlasSampler_(program_.Uniform("uAtlas")),
      imageSampler_(program_.Uniform("uImage")) {
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Rows are packed without padding. With the default alignment of 4, a row 2 bytes wide would
    // be read as 4, which would skew the small mipmap levels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.GetWidth(), atlas.GetHeight(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.GetPixels().data());
    // Small captions draw the glyphs at a third of their baked size: mipmaps keep them smooth.
    const std::vector<MipmapChain::Level> levels = MipmapChain::Below(atlas.GetPixels().data(), atlas.GetWidth(), atlas.GetHeight());
    // Level 0 is already uploaded, hence i + 1. The mipmap filter below needs the chain complete
    // down to 1 × 1, or the texture counts as incomplete and glyphs sample as 0.
    for (std::size_t i = 0; i < levels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_R8, levels[i].width, levels[i].height, 0, GL_RED,
                     GL_UNSIGNED_BYTE, levels[i].pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // Bound before the attributes are described, since each one records the current array buffer.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
    Attribute(0, 2, offsetof(Vertex, position));
    Attribute(1, 2, offsetof(Vertex, uv));
    Attribute(2, 4, offsetof(Vertex, color));
    Attribute(3, 4, offsetof(Vertex, params));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &atlas_);
}

void UiPass::Draw(const UiDrawList& list, int screenWidth, int screenHeight, DrawStats& stats) {
    const auto& vertices = list.GetVertices();
    if (vertices.empty()) return;
    vertices_.Upload(vertices.data(), vertices.size() * sizeof(Vertex));
    program_.Use();
    glUniform2f(screen_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glUniform1i(atlasSampler_, 0);
    glUniform1i(imageSampler_, 1);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    for (const UiDrawList::Batch& batch : list.GetBatches()) DrawBatch(batch, stats);
    // Puts the default state back, so the last batch's stencil use doesn't carry over into later
    // drawing.
    Stencil::Apply({});
    stats.uiQuads += list.GetQuadCount();
}

void UiPass::DrawBatch(const UiDrawList::Batch& batch, DrawStats& stats) {
    if (batch.texture) {
        // Unit 1 is active before Get runs, so a texture bound while it is being made can't
        // displace the atlas on unit 0.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(*batch.texture));
        glActiveTexture(GL_TEXTURE0);
    }
    // Set for each batch, as a mask and the content it clips are separate batches with different
    // states.
    Stencil::Apply(batch.stencil);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
}

}  // namespace engine::gles3
