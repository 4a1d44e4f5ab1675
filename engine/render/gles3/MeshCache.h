#pragma once
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/gles3/GpuMesh.h"

namespace engine::gles3 {

// Uploads each mesh the first time it is drawn and keeps it while the mesh lives. Meshes
// are only made when a level is built, so the cache changes then and not in a frame of play.
class MeshCache {
public:
    const GpuMesh& Get(const MeshPtr& mesh);

private:
    struct Entry {
        std::weak_ptr<Mesh> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    void DropDeadMeshes();

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::gles3
