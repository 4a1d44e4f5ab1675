/*
 * Copies a mesh into GPU buffers once and then draws its sub-meshes as instances. The constructor
 * records the vertex layout and the index buffer in a vertex array object and notes each
 * sub-mesh's stretch of the shared indices. DrawInstanced adds the per-instance matrices to that
 * layout and draws one stretch. A current GL context is needed from construction to destruction.
 */
#include "engine/render/gles3/GpuMesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <glm/mat4x4.hpp>

namespace engine::gles3 {
namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Positions decide the vertex count; missing normals or uvs are filled with zeros, so shorter
// arrays are never read past their end.
std::vector<Vertex> Interleave(const Mesh& mesh) {
    std::vector<Vertex> out(mesh.vertices.size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].position = mesh.vertices[i];
        out[i].normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f);
        out[i].uv = i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0f);
    }
    return out;
}

// Reads from the buffer bound to GL_ARRAY_BUFFER at the time of the call and is recorded in the
// bound vertex array, so both must be bound beforehand.
void VertexAttribute(GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    const std::vector<Vertex> vertices = Interleave(mesh);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    VertexAttribute(0, 3, offsetof(Vertex, position));
    VertexAttribute(1, 3, offsetof(Vertex, normal));
    VertexAttribute(2, 2, offsetof(Vertex, uv));

    std::vector<GLuint> indices;
    for (int s = 0; s < mesh.GetSubMeshCount(); ++s) {
        const std::vector<int>& triangles = mesh.GetTriangles(s);
        // An empty sub-mesh gets a range too, which keeps range numbers equal to sub-mesh numbers.
        ranges_.push_back({static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(triangles.size())});
        // An index past the vertex arrays would read outside the buffer: such a triangle is dropped.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const int low = std::min({triangles[t], triangles[t + 1], triangles[t + 2]});
            const int high = std::max({triangles[t], triangles[t + 1], triangles[t + 2]});
            if (low < 0 || static_cast<size_t>(high) >= vertices.size()) continue;
            for (int k = 0; k < 3; ++k) indices.push_back(static_cast<GLuint>(triangles[t + static_cast<size_t>(k)]));
        }
        // Recounted because triangles may have been dropped. If two sub-meshes have 6 indices each
        // and the second loses one triangle, the ranges are {0, 6} and {6, 3}.
        ranges_.back().count = static_cast<GLsizei>(indices.size()) - ranges_.back().first;
    }
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    // The index buffer binding belongs to the vertex array, so the array is released only after
    // the upload.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::DrawInstanced(int subMesh, GLuint instanceBuffer, GLintptr byteOffset, int count) const {
    if (subMesh < 0 || subMesh >= GetSubMeshCount() || ranges_[static_cast<size_t>(subMesh)].count == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A mat4 attribute takes four vec4 slots, here locations 3 to 6. They are set on every call
    // because the buffer and offset may differ; with byteOffset 128, column 2 starts at 160.
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint location = 3 + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(byteOffset + static_cast<GLintptr>(column * sizeof(glm::vec4))));
        // Steps once per instance instead of once per vertex, so a whole instance shares one
        // matrix.
        glVertexAttribDivisor(location, 1);
    }
    const Range& range = ranges_[static_cast<size_t>(subMesh)];
    // The start is given in bytes: a range starting at index 6 begins at byte 24. The vertex array
    // stays bound afterwards, so binding another index buffer without first changing it would
    // alter this mesh.
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<uintptr_t>(range.first) * sizeof(GLuint)), count);
}

}  // namespace engine::gles3
