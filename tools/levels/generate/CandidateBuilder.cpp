/*
 * Writes placed blocks as a level document and adds the baked part to it. Authored gives each
 * block an element name that starts the names of its tracks, balls, group and pin, so that blocks
 * stay apart and parts can refer to each other. Baked reads that document back into a level and
 * bakes from it, so the baked data follows the file's rounded numbers and not the blocks' own.
 */
#include "tools/levels/generate/CandidateBuilder.h"

#include <cctype>
#include <cmath>
#include <map>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFileReader.h"
#include "tools/levels/LevelBaker.h"
#include "tools/levels/PrettyJson.h"

namespace tavimo {
namespace {

// Dividing a whole number by a power of ten gives the double nearest the decimal, which the
// file then shows as it would be typed ("1.2345", not "1.2345000000000002"); adding 0 turns
// a -0 into 0.
double Round(double value, double scale = 1e4) { return std::round(value * scale) / scale + 0.0; }

LevelJson Point(glm::dvec2 p) { return LevelJson::array({Round(p.x), Round(p.y)}); }

LevelJson Track(const std::string& block, const BlockTrack& track) {
    LevelJson path = LevelJson::object();
    path["points"] = LevelJson::array();
    for (const glm::dvec2& p : track.points) path["points"].push_back(Point(p));
    if (track.closed) path["closed"] = true;
    path["spacing"] = track.spacing;
    LevelJson json = LevelJson::object();
    json["name"] = block + track.part;
    json["path"] = std::move(path);
    if (!track.ramp.empty()) json["ramp"] = LevelJson{{"direction", track.ramp}, {"force", 1.2}};
    return json;
}

LevelJson Pin(const std::string& block, const BlockPin& pin, bool holdsDropper) {
    LevelJson json = LevelJson::object();
    json["name"] = block + "Pin";
    json["position"] = Point(pin.tip);
    if (pin.angle != 0.0) json["angle"] = Round(pin.angle, 100.0);
    json["length"] = Round(pin.length, 1e3);
    // This must be the bare element name, as that is what Dropper writes for its own.
    if (holdsDropper) json["dropper"] = block;
    return json;
}

LevelJson Dropper(const std::string& block, const BlockDropper& dropper) {
    LevelJson json = LevelJson::object();
    json["name"] = block;
    json["position"] = Point(dropper.position);
    json["releases"] = dropper.releases;
    json["ballsPerRelease"] = dropper.ballsPerRelease;
    if (dropper.spawnOnStart) json["spawnOnStart"] = true;
    return json;
}

// Writes the filled spots as balls, and a group naming the same balls in the same order. `types`
// needs an entry for each filled spot; a block without balls adds no group.
void AddBalls(const std::string& block, const BuildingBlock& placed, const std::vector<std::int32_t>& types,
              LevelJson& doc) {
    if (placed.balls == 0) return;
    LevelJson group = LevelJson{{"name", block + "Group"}, {"balls", LevelJson::array()}};
    for (int i = 0; i < placed.balls; ++i) {
        const std::string name = block + "Ball" + std::to_string(i + 1);
        doc["balls"].push_back(LevelJson{{"name", name},
                                         {"position", Point(placed.ballSpots[static_cast<std::size_t>(i)])},
                                         {"type", types[static_cast<std::size_t>(i)]}});
        group["balls"].push_back(name);
    }
    doc["groups"].push_back(std::move(group));
}

}  // namespace

// Cuts the plural's last letter and raises the first: "cups" becomes "Cup". The kind must have a
// name, since an empty string has no last letter to take off.
std::string CandidateBuilder::ElementName(BlockIdea idea) {
    std::string name = BlockIdeas::Name(idea);
    name.pop_back();
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// `colours.perBlock` runs parallel to `blocks` and needs an entry even for a block without balls,
// since it is indexed before the balls are counted.
LevelJson CandidateBuilder::Authored(const std::string& name, const std::vector<BuildingBlock>& blocks,
                                     const Colours& colours) {
    LevelJson doc = LevelJson::object();
    doc["format"] = LevelFileReader::kFormat;
    doc["name"] = name;
    doc["settings"] = LevelJson{{"ballTypes", colours.ballTypes}, {"seeds", LevelJson::array({colours.seed})}};
    for (const char* list : {"tracks", "balls", "groups", "droppers", "pins"}) doc[list] = LevelJson::array();
    std::map<BlockIdea, int> seen;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const BuildingBlock& block = blocks[b];
        // Numbers run per kind: a cup, a ring and a cup become Cup1, Ring1 and Cup2.
        const std::string element = ElementName(block.idea) + std::to_string(++seen[block.idea]);
        for (const BlockTrack& track : block.tracks) doc["tracks"].push_back(Track(element, track));
        AddBalls(element, block, colours.perBlock[b], doc);
        if (block.dropper) doc["droppers"].push_back(Dropper(element, *block.dropper));
        if (block.pin) doc["pins"].push_back(Pin(element, *block.pin, block.dropper.has_value()));
    }
    // These four lists are left out when no block filled them, while `tracks` stays even when
    // empty.
    for (const char* list : {"balls", "groups", "droppers", "pins"})
        if (doc[list].empty()) doc.erase(list);
    return doc;
}

// Gives an empty string when the reader turns the document down. The baked section goes into a
// copy, so `authored` stays as it was.
std::string CandidateBuilder::Baked(const LevelJson& authored, std::vector<LevelFileProblem>& problems) {
    LevelData level;
    if (!LevelFileReader(problems).Read(authored, level)) return "";
    LevelJson doc = authored;
    doc["baked"] = LevelBaker::BakedSection(level);
    return PrettyJson::Dump(doc);
}

}  // namespace tavimo
