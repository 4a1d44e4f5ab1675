#pragma once
#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/path/AuthoredPath.h"
#include "engine/path/VertexPath.h"

namespace engine {

// Holds a track's authored path in its object's local space and hands out the sampled path
// in world space. The sampling is cached and rebuilt on the next read after the path, the
// spacing or the object's world transform changed, so moving the object moves the path.
class PathCreator : public Component {
public:
    AuthoredPath path;
    // The longest distance between neighbouring samples, in world units.
    float spacing = VertexPath::kDefaultSpacing;

    const VertexPath& GetPath() const;
    // Goes up by one every time the world path is rebuilt; tools compare it to notice edits.
    std::uint64_t GetRevision() const;

private:
    void Refresh() const;

    mutable VertexPath cache_;
    mutable AuthoredPath cachedPath_;
    mutable float cachedSpacing_ = 0.0f;
    mutable glm::mat4 cachedMatrix_{1.0f};
    mutable bool hasCache_ = false;
    mutable std::uint64_t revision_ = 0;
};

}  // namespace engine
