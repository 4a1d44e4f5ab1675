#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"

namespace engine {

// Base of components that build something from a path (a track's mesh, its colliders):
// it follows a PathCreator and tells the derived class when that path changed.
class PathSceneTool : public Behaviour {
public:
    // The path holder; while empty, the PathCreator on this object.
    Ref<PathCreator> pathCreator;
    // Whether PathUpdated is raised on its own when the followed path changes.
    bool autoUpdate = true;
    // Raised once when the tool is destroyed. Observers stay with this instance: a copy made
    // by Instantiate starts with none.
    Signal<> onDestroyed;

    PathSceneTool() = default;
    PathSceneTool(const PathSceneTool& other);

    PathCreator* GetPathCreator() const;
    // The followed path in world space, or an empty path without a holder.
    const VertexPath& GetPath() const;

    // Called when the followed path changed (edited, or its holder moved).
    virtual void PathUpdated() {}

    void OnEnable() override;
    // Derived classes that override Update call this one too.
    void Update() override;
    void OnDestroy() override;

private:
    std::uint64_t seenRevision_ = 0;
};

}  // namespace engine
