/*
 * Polls the followed PathCreator on each Update and calls PathUpdated when its revision differs
 * from the one last seen.
 */
#include "engine/path/PathSceneTool.h"

#include "engine/core/GameObject.h"

namespace engine {

PathSceneTool::PathSceneTool(const PathSceneTool& other)
    : Behaviour(other), pathCreator(other.pathCreator), autoUpdate(other.autoUpdate), seenRevision_(other.seenRevision_) {}

PathCreator* PathSceneTool::GetPathCreator() const {
    if (PathCreator* creator = pathCreator.Get()) return creator;
    return GetComponent<PathCreator>();
}

const VertexPath& PathSceneTool::GetPath() const {
    // Static, so the returned reference outlives the call.
    static const VertexPath empty;
    const PathCreator* creator = GetPathCreator();
    return creator ? creator->GetPath() : empty;
}

void PathSceneTool::OnEnable() {
    // Changes made before enabling count as seen and raise no PathUpdated.
    if (const PathCreator* creator = GetPathCreator()) seenRevision_ = creator->GetRevision();
}

void PathSceneTool::Update() {
    const PathCreator* creator = GetPathCreator();
    // While autoUpdate is off the seen revision stands still, so switching it on reports missed
    // changes once.
    if (!autoUpdate || !creator) return;
    const std::uint64_t revision = creator->GetRevision();
    if (revision == seenRevision_) return;
    seenRevision_ = revision;
    PathUpdated();
}

void PathSceneTool::OnDestroy() { onDestroyed.Emit(); }

}  // namespace engine
