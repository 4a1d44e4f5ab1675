/*
 * Refills one GL buffer from its start, reallocating when the data outgrows it.
 */
#include "engine/render/gles3/StreamBuffer.h"

#include <algorithm>

namespace engine::gles3 {

void StreamBuffer::Upload(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    if (bytes > capacity_) {
        // From a capacity of 100, 120 bytes make it 200 and 300 make it 300.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::gles3
