#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Material.h"
#include "engine/render/gles3/DrawStats.h"
#include "engine/render/gles3/Gl.h"
#include "engine/render/gles3/MeshCache.h"
#include "engine/render/gles3/ShaderProgram.h"
#include "engine/render/gles3/StreamBuffer.h"

namespace engine::gles3 {

struct ViewSetup {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
};

// Every mesh renderer of a frame, grouped by mesh, sub-mesh and material so that each group
// is one instanced draw: a thousand balls of five colours are five draws. Opaque groups are
// drawn first; see-through ones after them, farthest first, without writing depth. The
// groups and the instance buffer are kept from frame to frame, so play allocates nothing.
class MeshPass {
public:
    MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Begin();
    void Add(const GpuMesh& mesh, int subMesh, const Material* material, const glm::mat4& model, float depth);
    void Draw(const ViewSetup& view, DrawStats& stats);

private:
    struct Key {
        const GpuMesh* mesh;
        int subMesh;
        const Material* material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Group {
        Key key;
        std::vector<glm::mat4> models;
        float farthest = 0.0f;
        std::size_t firstInstance = 0;
    };
    void Upload();
    void DrawGroups(bool transparent, DrawStats& stats);
    void DrawGroup(const Group& group, DrawStats& stats);

    ShaderProgram program_;
    GLint viewProjection_, color_, topColor_, specular_, toLight_, cameraPosition_, unlit_;
    std::vector<Group> groups_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    std::vector<glm::mat4> staging_;
    std::vector<const Group*> order_;
    StreamBuffer instances_;
};

}  // namespace engine::gles3
