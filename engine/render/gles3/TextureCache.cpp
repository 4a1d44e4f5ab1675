/*
 * Uploads a texture on the first request for its serial number and returns the same GL id
 * afterwards, until the destructor deletes them all.
 */
#include "engine/render/gles3/TextureCache.h"

namespace engine::gles3 {

TextureCache::~TextureCache() {
    for (const auto& [serial, id] : ids_) glDeleteTextures(1, &id);
}

GLuint TextureCache::Get(const Texture2D& texture) {
    const auto found = ids_.find(texture.GetSerial());
    // A hit binds nothing, so the caller must bind the id itself.
    if (found != ids_.end()) return found->second;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.GetWidth(), texture.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.GetPixels().data());
    // No mipmaps are uploaded, and GL's default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ids_.emplace(texture.GetSerial(), id);
    return id;
}

}  // namespace engine::gles3
