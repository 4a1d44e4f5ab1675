#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/Texture2D.h"
#include "engine/render/gles3/Gl.h"

namespace engine::gles3 {

// The GPU copies of the textures interface images show, made on first use and kept by the
// texture's serial number.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const Texture2D& texture);

private:
    std::unordered_map<std::uint64_t, GLuint> ids_;
};

}  // namespace engine::gles3
