/*
 * Samples the path lazily: both getters pass through Refresh, which compares the current inputs
 * with copies of those last used.
 */
#include "engine/path/PathCreator.h"

#include "engine/core/Transform.h"

namespace engine {

const VertexPath& PathCreator::GetPath() const {
    Refresh();
    return cache_;
}

std::uint64_t PathCreator::GetRevision() const {
    Refresh();
    return revision_;
}

void PathCreator::Refresh() const {
    const glm::mat4 matrix = GetTransform().GetLocalToWorldMatrix();
    // The flag forces the first build even when the inputs equal the initial copies.
    if (hasCache_ && matrix == cachedMatrix_ && spacing == cachedSpacing_ && path == cachedPath_) return;
    cache_ = VertexPath(path, matrix, spacing);
    cachedPath_ = path;
    cachedSpacing_ = spacing;
    cachedMatrix_ = matrix;
    hasCache_ = true;
    ++revision_;
}

}  // namespace engine
