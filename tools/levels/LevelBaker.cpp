/*
 * Turns track bakes into the JSON of a level's "baked" section and tells whether a stored section
 * still matches. The baking and rounding are left to TrackBaker. ToJson gives the one JSON form
 * that both BakedSection and StaleReasons use, so a stored bake can be compared with a fresh one
 * as plain JSON values.
 */
#include "tools/levels/LevelBaker.h"

#include "Scripts/Game/LevelFiles/TrackBakeHash.h"
#include "Scripts/Game/LevelFiles/TrackBaker.h"

namespace tavimo {
namespace {

// Coordinates are rounded on their way into JSON, for writing and for checking alike; a change
// here would make stored bakes differ from fresh ones.
LevelJson Point(glm::vec2 p) { return LevelJson::array({LevelBaker::Round(p.x), LevelBaker::Round(p.y)}); }
LevelJson Point(glm::vec3 p) {
    return LevelJson::array({LevelBaker::Round(p.x), LevelBaker::Round(p.y), LevelBaker::Round(p.z)});
}

template <class V>
LevelJson Points(const std::vector<V>& points) {
    LevelJson list = LevelJson::array();
    for (const V& p : points) list.push_back(Point(p));
    return list;
}

}  // namespace

double LevelBaker::Round(float value) { return TrackBaker::Round(value); }

TrackBakeData LevelBaker::Bake(const TrackData& track) { return TrackBaker::Bake(track); }

LevelJson LevelBaker::ToJson(const TrackBakeData& bake) {
    LevelJson colliders = LevelJson::array();
    for (const auto& line : bake.colliders) colliders.push_back(Points(line));
    LevelJson triangles = LevelJson::array();
    for (const auto& list : bake.mesh.triangles) triangles.push_back(list);
    LevelJson mesh = LevelJson::object();
    mesh["vertices"] = Points(bake.mesh.vertices);
    mesh["normals"] = Points(bake.mesh.normals);
    mesh["uvs"] = Points(bake.mesh.uvs);
    mesh["triangles"] = std::move(triangles);
    LevelJson out = LevelJson::object();
    out["inputHash"] = bake.inputHash;
    out["colliders"] = std::move(colliders);
    out["mesh"] = std::move(mesh);
    return out;
}

LevelJson LevelBaker::BakedSection(const LevelData& level) {
    LevelJson baked = LevelJson::object();
    for (const TrackData& track : level.tracks) baked[track.name] = ToJson(Bake(track));
    return baked;
}

std::vector<std::string> LevelBaker::StaleReasons(const LevelJson& doc, const LevelData& level) {
    std::vector<std::string> reasons;
    // Stands in for a section that is absent or not an object, so each track is then reported as
    // not baked.
    static const LevelJson kNone = LevelJson::object();
    const LevelJson* found = LevelJsonReader::Find(doc, "baked");
    const LevelJson& stored = found && found->is_object() ? *found : kNone;
    for (const TrackData& track : level.tracks) {
        const LevelJson* old = LevelJsonReader::Find(stored, track.name);
        // Each track gets at most one reason, with the cheap checks first: only when the hash
        // matches is the track baked again and compared in full. A bake without a hash counts as
        // changed.
        const LevelJson* hash = old ? LevelJsonReader::Find(*old, "inputHash") : nullptr;
        if (!old)
            reasons.push_back("track '" + track.name + "' is not baked");
        else if (!hash || *hash != TrackBakeHash::Of(track))
            reasons.push_back("track '" + track.name + "' changed since its bake");
        else if (*old != ToJson(Bake(track)))
            reasons.push_back("the bake of track '" + track.name +
                              "' differs from a fresh one (edited by hand, or made by another version of the tool)");
    }
    // The loop above starts from the tracks, so bakes left behind by a removed or renamed track
    // are found only by going through the stored names.
    for (const auto& [name, bake] : stored.items()) {
        bool known = false;
        for (const TrackData& track : level.tracks) known = known || track.name == name;
        if (!known) reasons.push_back("the bake of '" + name + "' belongs to no track");
    }
    return reasons;
}

}  // namespace tavimo
