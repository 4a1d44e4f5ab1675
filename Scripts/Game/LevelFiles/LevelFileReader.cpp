/*
 * Copies a parsed JSON document into LevelData, object by object, and records each value of the
 * wrong shape or range. Read settles the format first, then the top-level keys, then the sections;
 * the reader of an object has json_.Object check its keys before IfPresent passes the members on
 * with their JSON paths. The methods share json_ and its problem list, and go on after a bad value
 * so that one run reports many. Success is therefore told by comparing problem counts. References
 * between elements are stored as names and not looked up here.
 */
#include "Scripts/Game/LevelFiles/LevelFileReader.h"

#include <limits>

#include "engine/platform/io/FloatText.h"

namespace tavimo {
namespace {

// Paths grow one step at a time on the way down: "/balls", then index 3, then "type" give
// "/balls/3/type".
std::string At(const std::string& path, const char* key) { return LevelJsonReader::Child(path, key); }
std::string At(const std::string& path, std::size_t index) { return LevelJsonReader::Child(path, index); }

// Calls read(value, path) for member `key` when the object has it.
template <class F>
void IfPresent(const LevelJson& object, const std::string& path, const char* key, F&& read) {
    // A missing key is passed over silently and the field keeps its default. Keys that must be
    // there are the second list given to json_.Object, which is where their absence is reported.
    if (const LevelJson* v = LevelJsonReader::Find(object, key)) read(*v, At(path, key));
}

}  // namespace

bool LevelFileReader::Read(const LevelJson& doc, LevelData& out) {
    // The problem list belongs to the caller and may already hold entries, so success means that
    // none were added, not that the list is empty.
    const std::size_t before = json_.ProblemCount();
    const LevelJson* format = LevelJsonReader::Find(doc, "format");
    // Another format may mean other keys altogether: listing them all would bury the point.
    if (format && !ReadFormat(*format, out)) return false;
    // A missing format does not return earlier, so that Object can report it together with the
    // other key faults; the test of `format` after it then ends the read.
    if (!json_.Object(doc, "", "a level file",
                      {"format", "name", "settings", "tracks", "balls", "groups", "droppers", "pins", "baked"},
                      {"format", "name", "settings"}) ||
        !format)
        return false;
    IfPresent(doc, "", "name", [&](const LevelJson& v, const std::string& p) { json_.Name(v, p, out.name); });
    IfPresent(doc, "", "settings", [&](const LevelJson& v, const std::string& p) { ReadSettings(v, p, out.settings); });
    ReadList(doc, "tracks", out.tracks, &LevelFileReader::ReadTrack);
    ReadList(doc, "balls", out.balls, &LevelFileReader::ReadBall);
    ReadList(doc, "groups", out.groups, &LevelFileReader::ReadGroup);
    ReadList(doc, "droppers", out.droppers, &LevelFileReader::ReadDropper);
    ReadList(doc, "pins", out.pins, &LevelFileReader::ReadPin);
    IfPresent(doc, "", "baked", [&](const LevelJson& v, const std::string& p) { ReadBaked(v, p, out); });
    return json_.ProblemCount() == before;
}

bool LevelFileReader::ReadFormat(const LevelJson& format, LevelData& out) {
    // The type is tested as well as the value because JSON numbers compare across types: a format
    // written with a decimal point would equal kFormat and still has to be refused.
    if (format.is_number_integer() && format == kFormat) {
        out.format = kFormat;
        return true;
    }
    json_.Fail("/format",
               "this build reads level files of format " + std::to_string(kFormat) + ", not " + LevelJsonReader::Excerpt(format));
    return false;
}

void LevelFileReader::ReadSettings(const LevelJson& value, const std::string& path, LevelSettingsData& out) {
    if (!json_.Object(value, path, "the settings", {"ballTypes", "seeds", "slots", "firstTimeSlots"},
                      {"ballTypes", "seeds"}))
        return;
    IfPresent(value, path, "ballTypes",
              [&](const LevelJson& v, const std::string& p) { json_.IntList(v, p, LevelFieldRanges::kBallType, out.ballTypes); });
    IfPresent(value, path, "seeds", [&](const LevelJson& v, const std::string& p) {
        json_.IntList(v, p, LevelFieldRanges::kSeed, out.seeds);
    });
    IfPresent(value, path, "slots", [&](const LevelJson& v, const std::string& p) {
        // Records whether the file itself gave a valid count. Without the key, slots is 5 and
        // slotsGiven false; with "slots": 5 the number is the same but slotsGiven is true, which
        // is how later code can tell them apart.
        out.slotsGiven = json_.Int(v, p, LevelFieldRanges::kSlots, out.slots);
    });
    IfPresent(value, path, "firstTimeSlots", [&](const LevelJson& v, const std::string& p) {
        // Read into a local first, so that the optional stays empty when the value is refused
        // instead of holding a count the file never validly gave.
        std::int32_t slots = 0;
        if (json_.Int(v, p, LevelFieldRanges::kSlots, slots)) out.firstTimeSlots = slots;
    });
}

// Reads one top-level array by calling the member function readOne for each element. An absent
// section is no fault and leaves the vector empty.
template <class T, class F>
void LevelFileReader::ReadList(const LevelJson& doc, const char* key, std::vector<T>& out, F readOne) {
    const LevelJson* list = LevelJsonReader::Find(doc, key);
    const std::string path = At("", key);
    if (!list || !json_.Array(*list, path)) return;
    // Sized up front, so element i of the vector is element i of the file, and the reference
    // handed to readOne is not moved by later growth. An element that fails stays in its place
    // with defaults, which does no harm because Read then returns false.
    out.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) (this->*readOne)((*list)[i], At(path, i), out[i]);
}

void LevelFileReader::ReadTrack(const LevelJson& value, const std::string& path, TrackData& out) {
    if (!json_.Object(value, path, "a track", {"name", "path", "width", "otherSideCollider", "ramp"}, {"name", "path"}))
        return;
    IfPresent(value, path, "name", [&](const LevelJson& v, const std::string& p) { json_.Name(v, p, out.name); });
    IfPresent(value, path, "path", [&](const LevelJson& v, const std::string& p) { ReadPath(v, p, out); });
    IfPresent(value, path, "width", [&](const LevelJson& v, const std::string& p) {
        using W = LevelMeshCreator::ExtrudeWidthType;
        // Choice gives back a position in its list of words, so this array must keep the same
        // order: "Right" is position 2 and picks W::Right. A new width has to go into both at the
        // same place.
        constexpr W kWidths[] = {W::Middle, W::Left, W::Right};
        std::size_t i = 0;
        if (json_.Choice(v, p, {"Middle", "Left", "Right"}, i)) out.width = kWidths[i];
    });
    IfPresent(value, path, "otherSideCollider",
              [&](const LevelJson& v, const std::string& p) { json_.Bool(v, p, out.otherSideCollider); });
    // The ramp exists as soon as the key does, with RampData's defaults, and ReadRamp then
    // overwrites what the file gives. A ramp with just a direction keeps the force of 1.2.
    IfPresent(value, path, "ramp",
              [&](const LevelJson& v, const std::string& p) { ReadRamp(v, p, out.ramp.emplace()); });
    const LevelFieldRange& rampSpacing = LevelFieldRanges::kRampSpacing;
    // Waits until path and ramp have both been read, since the tighter limit holds for ramps
    // alone. A spacing of 0.8 passes kSpacing, which ends at 1, but on a ramp it fails here
    // because kRampSpacing ends at 0.5. A spacing left out is tested by its default value.
    if (out.ramp && !rampSpacing.Holds(out.spacing))
        json_.Fail(At(At(path, "path"), "spacing"), "expected " + std::string(rampSpacing.what) + " " +
                                                        rampSpacing.Span() + ", found " + engine::FloatText::Shortest(out.spacing));
}

void LevelFileReader::ReadPath(const LevelJson& value, const std::string& path, TrackData& out) {
    // No key is listed as required, because the need for one of two keys cannot be put that way;
    // the test below covers it.
    if (!json_.Object(value, path, "a path", {"points", "bezier", "closed", "spacing"}, {})) return;
    const LevelJson* points = LevelJsonReader::Find(value, "points");
    const LevelJson* bezier = LevelJsonReader::Find(value, "bezier");
    // True when both are present or both are missing, and each of these is a fault: with both
    // there would be two shapes to choose from, with neither none.
    if ((points != nullptr) == (bezier != nullptr)) {
        json_.Fail(path, "a path has either \"points\" (a polyline) or \"bezier\" (anchors with handles)");
        return;
    }
    out.path.space = engine::PathSpace::XY;
    if (points) {
        out.path.curve = engine::PathCurve::Polyline;
        const std::string p = At(path, "points");
        ReadVectors(*points, p, out.path.anchors,
                    [&](const LevelJson& v, const std::string& vp, engine::AuthoredPath::Anchor& a) {
                        glm::vec2 xy{0.0f};
                        const bool ok = json_.Vec2(v, vp, xy);
                        // The file gives flat [x, y] pairs while anchors are 3D, so z is set to 0
                        // to keep the path in the XY plane chosen above.
                        a.position = glm::vec3(xy, 0.0f);
                        return ok;
                    });
        // Just the length is judged here; a value that is no array has already been turned away in
        // ReadVectors and would otherwise be reported twice.
        if (points->is_array() && points->size() < 2) json_.Fail(p, "a polyline needs at least 2 points");
    } else {
        ReadBezier(*bezier, At(path, "bezier"), out.path);
    }
    IfPresent(value, path, "closed",
              [&](const LevelJson& v, const std::string& p) { json_.Bool(v, p, out.path.closed); });
    IfPresent(value, path, "spacing", [&](const LevelJson& v, const std::string& p) {
        // The spacing is a field of the track and not of its AuthoredPath, which is why this
        // method takes the whole TrackData.
        json_.Number(v, p, LevelFieldRanges::kSpacing, out.spacing);
    });
}

void LevelFileReader::ReadBezier(const LevelJson& value, const std::string& path, engine::AuthoredPath& out) {
    out.curve = engine::PathCurve::Bezier;
    ReadVectors(value, path, out.anchors,
                [&](const LevelJson& v, const std::string& p, engine::AuthoredPath::Anchor& a) {
                    // The handles "in" and "out" may be left out and then keep the anchor's
                    // default values; the anchor point itself may not.
                    if (!json_.Object(v, p, "a Bézier anchor", {"anchor", "in", "out"}, {"anchor"})) return false;
                    const std::size_t before = json_.ProblemCount();
                    const auto read = [&](const char* key, glm::vec3& target) {
                        IfPresent(v, p, key, [&](const LevelJson& xy, const std::string& xp) {
                            glm::vec2 value2{0.0f};
                            // The target is written after a successful read alone, so a bad pair
                            // leaves the point as it was.
                            if (json_.Vec2(xy, xp, value2)) target = glm::vec3(value2, 0.0f);
                        });
                    };
                    read("anchor", a.position);
                    read("in", a.inHandle);
                    read("out", a.outHandle);
                    return json_.ProblemCount() == before;
                });
    if (value.is_array() && value.size() < 2) json_.Fail(path, "a Bézier path needs at least 2 anchors");
}

void LevelFileReader::ReadRamp(const LevelJson& value, const std::string& path, RampData& out) {
    if (!json_.Object(value, path, "a ramp", {"direction", "force"}, {"direction"})) return;
    IfPresent(value, path, "direction", [&](const LevelJson& v, const std::string& p) {
        using D = LevelElementSlideRamp::SlideDir;
        // Same order as the words given to Choice, as with the track widths: "Reverse" is position
        // 1.
        constexpr D kDirections[] = {D::Forward, D::Reverse};
        std::size_t i = 0;
        if (json_.Choice(v, p, {"Forward", "Reverse"}, i)) out.direction = kDirections[i];
    });
    IfPresent(value, path, "force", [&](const LevelJson& v, const std::string& p) {
        json_.Number(v, p, LevelFieldRanges::kRampForce, out.force);
    });
}

void LevelFileReader::ReadBall(const LevelJson& value, const std::string& path, PlacedBallData& out) {
    if (!json_.Object(value, path, "a ball", {"name", "position", "type"}, {"name", "position", "type"})) return;
    IfPresent(value, path, "name", [&](const LevelJson& v, const std::string& p) { json_.Name(v, p, out.name); });
    IfPresent(value, path, "position",
              [&](const LevelJson& v, const std::string& p) { json_.Vec2(v, p, out.position); });
    // Ball types share one range with settings.ballTypes, 0 to 7, so 8 is refused in both places.
    IfPresent(value, path, "type",
              [&](const LevelJson& v, const std::string& p) { json_.Int(v, p, LevelFieldRanges::kBallType, out.type); });
}

void LevelFileReader::ReadGroup(const LevelJson& value, const std::string& path, GroupData& out) {
    if (!json_.Object(value, path, "a group", {"name", "balls"}, {"name", "balls"})) return;
    IfPresent(value, path, "name", [&](const LevelJson& v, const std::string& p) { json_.Name(v, p, out.name); });
    IfPresent(value, path, "balls", [&](const LevelJson& v, const std::string& p) {
        if (!json_.Array(v, p)) return;
        out.balls.resize(v.size());
        // Each name is reported by its own place, such as "/groups/0/balls/2". Whether a ball of
        // that name exists is not asked here, since a group is read without sight of the other
        // lists.
        for (std::size_t i = 0; i < v.size(); ++i) json_.Name(v[i], At(p, i), out.balls[i]);
    });
}

void LevelFileReader::ReadDropper(const LevelJson& value, const std::string& path, DropperData& out) {
    if (!json_.Object(value, path, "a dropper", {"name", "position", "releases", "ballsPerRelease", "spawnOnStart"},
                      {"name", "position", "releases", "ballsPerRelease"}))
        return;
    IfPresent(value, path, "name", [&](const LevelJson& v, const std::string& p) { json_.Name(v, p, out.name); });
    IfPresent(value, path, "position",
              [&](const LevelJson& v, const std::string& p) { json_.Vec2(v, p, out.position); });
    // The two counts are judged one by one. 30 releases of 7 balls pass here although they make
    // 210, more than kBalls allows for a level, because the sum over a level is not formed in this
    // method.
    IfPresent(value, path, "releases",
              [&](const LevelJson& v, const std::string& p) { json_.Int(v, p, LevelFieldRanges::kReleases, out.releases); });
    IfPresent(value, path, "ballsPerRelease", [&](const LevelJson& v, const std::string& p) {
        json_.Int(v, p, LevelFieldRanges::kBallsPerRelease, out.ballsPerRelease);
    });
    IfPresent(value, path, "spawnOnStart",
              [&](const LevelJson& v, const std::string& p) { json_.Bool(v, p, out.spawnOnStart); });
}

void LevelFileReader::ReadPin(const LevelJson& value, const std::string& path, PinData& out) {
    if (!json_.Object(value, path, "a pin", {"name", "position", "angle", "length", "dropper", "hint"},
                      {"name", "position", "length"}))
        return;
    IfPresent(value, path, "name", [&](const LevelJson& v, const std::string& p) { json_.Name(v, p, out.name); });
    IfPresent(value, path, "position",
              [&](const LevelJson& v, const std::string& p) { json_.Vec2(v, p, out.position); });
    IfPresent(value, path, "angle", [&](const LevelJson& v, const std::string& p) { json_.Number(v, p, LevelFieldRanges::kPinAngle, out.angle); });
    IfPresent(value, path, "length", [&](const LevelJson& v, const std::string& p) { json_.Number(v, p, LevelFieldRanges::kPinLength, out.length); });
    IfPresent(value, path, "dropper", [&](const LevelJson& v, const std::string& p) {
        // A null dropper means the same as leaving the key out: the name stays empty and the pin
        // holds nothing back.
        if (!v.is_null()) json_.Name(v, p, out.dropper);
    });
    IfPresent(value, path, "hint", [&](const LevelJson& v, const std::string& p) { ReadHint(v, p, out); });
}

// true or false, or the hint's rank: a whole number from 1, lower ranks pointed at first.
void LevelFileReader::ReadHint(const LevelJson& value, const std::string& path, PinData& out) {
    // A plain true leaves hintRank at 0, the mark of an unranked hint.
    if (value.is_boolean()) {
        out.hint = value.get<bool>();
        return;
    }
    if (!value.is_number_integer()) {
        json_.Fail(path, "expected true, false or a hint rank from 1, found " + value.dump());
        return;
    }
    // The pin becomes a hint only if the rank is accepted. The range starts at 1, so a file cannot
    // give rank 0 and have it mistaken for an unranked hint.
    out.hint = json_.Int(value, path, LevelFieldRanges::kHintRank, out.hintRank);
}

void LevelFileReader::ReadBaked(const LevelJson& value, const std::string& path, LevelData& out) {
    // Any other string falls through to the object test below and is reported there with both
    // accepted forms.
    if (value.is_string() && value.get_ref<const std::string&>() == kBakeAtLoad) {
        out.bakeAtLoad = true;
        return;
    }
    if (!value.is_object()) {
        json_.Fail(path, std::string("expected an object of baked tracks by name, or \"") + kBakeAtLoad + "\", found " +
                             LevelJsonReader::Excerpt(value));
        return;
    }
    for (const auto& [track, bake] : value.items()) {
        // The entry is added before it is read so that ReadBake can fill it in place. The
        // reference from back() holds during that call, because ReadBake adds nothing to `baked`.
        out.baked.push_back({});
        out.baked.back().track = track;
        // Calls Child directly because the key is a std::string, which neither overload of At
        // takes.
        ReadBake(bake, LevelJsonReader::Child(path, track), out.baked.back());
    }
}

void LevelFileReader::ReadBake(const LevelJson& value, const std::string& path, TrackBakeData& out) {
    if (!json_.Object(value, path, "a baked track", {"inputHash", "colliders", "mesh"},
                      {"inputHash", "colliders", "mesh"}))
        return;
    IfPresent(value, path, "inputHash",
              [&](const LevelJson& v, const std::string& p) { json_.String(v, p, out.inputHash); });
    IfPresent(value, path, "colliders", [&](const LevelJson& v, const std::string& p) {
        // Two levels of lists: the outer one holds the colliders, the inner one the points of
        // each. A bad point is thus reported as, for example, "/baked/T1/colliders/0/12".
        ReadVectors(
            v, p, out.colliders, [&](const LevelJson& line, const std::string& lp, std::vector<glm::vec2>& points) {
                const std::size_t before = json_.ProblemCount();
                ReadVectors(line, lp, points, [&](const LevelJson& xy, const std::string& xp, glm::vec2& point) {
                    return json_.Vec2(xy, xp, point);
                });
                return json_.ProblemCount() == before;
            });
    });
    IfPresent(value, path, "mesh", [&](const LevelJson& v, const std::string& p) { ReadMesh(v, p, out.mesh); });
}

void LevelFileReader::ReadMesh(const LevelJson& value, const std::string& path, TrackMeshData& out) {
    if (!json_.Object(value, path, "a track mesh", {"vertices", "normals", "uvs", "triangles"},
                      {"vertices", "normals", "uvs", "triangles"}))
        return;
    // Wraps the member function in a callable, the form ReadVectors expects; vertices and normals
    // share it.
    const auto vec3 = [&](const LevelJson& v, const std::string& p, glm::vec3& o) { return ReadVec3(v, p, o); };
    IfPresent(value, path, "vertices",
              [&](const LevelJson& v, const std::string& p) { ReadVectors(v, p, out.vertices, vec3); });
    IfPresent(value, path, "normals",
              [&](const LevelJson& v, const std::string& p) { ReadVectors(v, p, out.normals, vec3); });
    IfPresent(value, path, "uvs", [&](const LevelJson& v, const std::string& p) {
        ReadVectors(v, p, out.uvs,
                    [&](const LevelJson& uv, const std::string& up, glm::vec2& o) { return json_.Vec2(uv, up, o); });
    });
    IfPresent(value, path, "triangles", [&](const LevelJson& v, const std::string& p) {
        if (!json_.Array(v, p)) return;
        // out.triangles is a fixed array of three and cannot be resized to fit, so the count must
        // match before the loop uses i as an index into it.
        if (v.size() != out.triangles.size()) {
            json_.Fail(p, "expected 3 triangle lists (top, underside, sides), found " + std::to_string(v.size()));
            return;
        }
        for (std::size_t i = 0; i < v.size(); ++i)
            json_.IntList(v[i], At(p, i), 0, std::numeric_limits<std::int32_t>::max(), out.triangles[i]);
    });
}

// Like ReadList, but for a value already found at any depth, and with a callable in place of a
// member function. The result of readOne is not looked at, so the callable has to record its own
// faults. A value that is no array leaves `out` as it was.
template <class V, class F>
void LevelFileReader::ReadVectors(const LevelJson& value, const std::string& path, std::vector<V>& out, F readOne) {
    if (!json_.Array(value, path)) return;
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) readOne(value[i], At(path, i), out[i]);
}

bool LevelFileReader::ReadVec3(const LevelJson& value, const std::string& path, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) {
        json_.Fail(path, "expected [x, y, z], found " + LevelJsonReader::Excerpt(value));
        return false;
    }
    // && stops at the first bad component, so a vector gives one fault at most. The index 0 is
    // spelled std::size_t{0} because a bare 0 also converts to a null pointer and would make the
    // call ambiguous between the two overloads of At; 1 and 2 have no such double meaning.
    return json_.Float(value[0], At(path, std::size_t{0}), out.x) && json_.Float(value[1], At(path, 1), out.y) &&
           json_.Float(value[2], At(path, 2), out.z);
}

}  // namespace tavimo
