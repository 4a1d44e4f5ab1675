#include "Scripts/Game/LevelFiles/TrackBakeHash.h"

#include <cstdint>
#include <cstdio>

#include "engine/platform/FloatText.h"

namespace tavimo {
namespace {

class Fnv1a {
public:
    void Add(const std::string& text) {
        for (unsigned char c : text) {
            hash_ ^= c;
            hash_ *= 0x100000001b3ull;
        }
        Separate();
    }
    void Add(float v) { Add(engine::FloatText::Shortest(v)); }
    void Add(const glm::vec3& v) {
        Add(v.x);
        Add(v.y);
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    void Separate() {
        hash_ ^= 0x1fu;
        hash_ *= 0x100000001b3ull;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::string TrackBakeHash::Of(const TrackData& track) {
    Fnv1a h;
    h.Add("track-bake-" + std::to_string(kToolVersion));
    h.Add(track.path.curve == engine::PathCurve::Bezier ? "bezier" : "polyline");
    h.Add(track.path.closed ? "closed" : "open");
    h.Add(track.spacing);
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
