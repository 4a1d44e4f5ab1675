/*
 * Feeds the tool version, the track's settings and then its anchors into one FNV-1a hash, whose
 * result depends on the order of the calls.
 */
#include "Scripts/Game/LevelFiles/TrackBakeHash.h"

#include "Scripts/Game/LevelFiles/Fnv1a.h"

namespace tavimo {

std::string TrackBakeHash::Of(const TrackData& track) {
    Fnv1a h;
    h.Add("track-bake-" + std::to_string(kToolVersion));
    h.Add(track.path.curve == engine::PathCurve::Bezier ? "bezier" : "polyline");
    h.Add(track.path.closed ? "closed" : "open");
    h.Add(track.spacing);
    // The enum's number goes in, so renumbering the width types changes the hashes.
    h.Add(std::to_string(static_cast<int>(track.width)));
    h.Add(track.otherSideCollider ? "other-side" : "one-side");
    for (const engine::AuthoredPath::Anchor& a : track.path.anchors) {
        // Tracks lie in the drawing plane: z is never read.
        h.Add(a.position);
        h.Add(a.inHandle);
        h.Add(a.outHandle);
    }
    return h.Hex();
}

}  // namespace tavimo
