#pragma once
#include <cstddef>

#include "engine/render/gles3/Gl.h"

namespace engine::gles3 {

// A vertex buffer refilled every frame. It grows (doubling) when a frame needs more and
// never shrinks, so frames of play reuse it without new GPU allocations.
class StreamBuffer {
public:
    StreamBuffer() { glGenBuffers(1, &id_); }
    ~StreamBuffer() { glDeleteBuffers(1, &id_); }
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    GLuint Id() const { return id_; }
    // Binds it as the array buffer and writes `bytes` from `data` at its start.
    void Upload(const void* data, std::size_t bytes);

private:
    GLuint id_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine::gles3
