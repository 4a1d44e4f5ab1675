#pragma once
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/gles3/Gl.h"

namespace engine::gles3 {

// A mesh uploaded once: positions, normals and uvs interleaved, the sub-meshes' triangles
// one after another in a single index buffer.
class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    int GetSubMeshCount() const { return static_cast<int>(ranges_.size()); }
    // Draws `count` instances of one sub-mesh; their model matrices are read from
    // `instanceBuffer` at `byteOffset`.
    void DrawInstanced(int subMesh, GLuint instanceBuffer, GLintptr byteOffset, int count) const;

private:
    struct Range {
        GLsizei first = 0;
        GLsizei count = 0;
    };
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    std::vector<Range> ranges_;
};

}  // namespace engine::gles3
