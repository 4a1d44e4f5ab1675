#include "engine/render/gles3/MeshCache.h"

namespace engine::gles3 {

const GpuMesh& MeshCache::Get(const MeshPtr& mesh) {
    auto it = entries_.find(mesh.get());
    // A dead mesh's address may come back for a new one: the owner pointer tells them apart.
    if (it != entries_.end() && it->second.source.lock() == mesh) return *it->second.gpu;
    DropDeadMeshes();
    Entry& entry = entries_[mesh.get()];
    entry.source = mesh;
    entry.gpu = std::make_unique<GpuMesh>(*mesh);
    return *entry.gpu;
}

void MeshCache::DropDeadMeshes() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine::gles3
