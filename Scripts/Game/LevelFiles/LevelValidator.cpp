/*
 * Checks a parsed level and gathers its problems as pairs of JSON path and reason, instead of
 * stopping at the first one. A Checker holds the level by reference for a single pass: Run tests
 * the size caps, then lets the separate checks push into problems_. Two results are shared between
 * checks: flat_, the tracks without length, and fresh_, the bakes made on first use, which the
 * bake and placement checks both read. CountDeal serves the caps and the deal check from one
 * tally. ValidateAndBake keeps its checker after Run so that those bakes can be handed to the
 * level.
 */
#include "Scripts/Game/LevelFiles/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <glm/geometric.hpp>

#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"
#include "Scripts/Game/LevelFiles/TrackBakeHash.h"
#include "Scripts/Game/LevelFiles/TrackBaker.h"
#include "Scripts/Game/LevelSetup/LevelBallTally.h"
#include "engine/platform/io/FloatText.h"

namespace tavimo {
namespace {

std::string Num(float v) { return engine::FloatText::Shortest(v); }

std::string Point(glm::vec2 p) {
    std::string text = "(";
    return text + Num(p.x) + ", " + Num(p.y) + ")";
}

// Gives the path of one list element, counting from zero. Callers append the field, such as
// "/position", so that a problem points at the exact spot in the file.
std::string Indexed(const char* list, std::size_t i) { return LevelJsonReader::Child(std::string("/") + list, i); }

class Checker {
public:
    explicit Checker(const LevelData& level) : level_(level) {}

    // Called once per Checker, since the problems are moved out at the end. The order matters in
    // three places: CheckCaps bounds the work of the later checks, CheckTracks fills flat_ before
    // CheckBakes and CheckPlacement read it, and CheckInView comes last because it compares its
    // findings with those already listed.
    std::vector<LevelFileProblem> Run() {
        // A level beyond the caps is refused for that alone: the other checks would only
        // spend time on a board that cannot be played.
        if (!CheckCaps()) return std::move(problems_);
        CheckNames();
        CheckSettings();
        CheckTracks();
        CheckBalls();
        CheckOverlaps();
        CheckGroups();
        CheckDroppers();
        CheckPins();
        CheckDeal();
        CheckBakes();
        CheckPlacement();
        CheckInView();
        return std::move(problems_);
    }

    // The check's fresh bakes, rounded as a stored bake reads back, in track order (a track
    // without length, which the check refuses, has none).
    std::vector<TrackBakeData> BakesAsStored() {
        // Run must have gone first: it fills flat_, and without that FreshBakes would try to bake
        // the tracks without length too.
        std::vector<TrackBakeData> baked;
        for (const std::optional<TrackBakeData>& fresh : FreshBakes())
            if (fresh) baked.push_back(TrackBaker::AsStored(*fresh));
        return baked;
    }

private:
    void Fail(std::string path, std::string reason) { problems_.push_back({std::move(path), std::move(reason)}); }

    template <class T>
    bool Cap(const std::vector<T>& list, const char* key, std::size_t max) {
        // A list exactly at the maximum passes. The key serves both as the JSON path and as the
        // noun in the message.
        if (list.size() <= max) return true;
        Fail(std::string("/") + key, "a level holds at most " + std::to_string(max) + " " + key + ", this one " +
                                         std::to_string(list.size()));
        return false;
    }
    bool CheckCaps() {
        // Cap stands before "&& ok" on the lines below, so one list that is too long does not
        // short-circuit the others and a single run reports them together.
        bool ok = Cap(level_.pins, "pins", LevelValidator::kMaxPins);
        ok = Cap(level_.tracks, "tracks", LevelValidator::kMaxTracks) && ok;
        ok = Cap(level_.droppers, "droppers", LevelValidator::kMaxDroppers) && ok;
        ok = Cap(level_.groups, "groups", LevelValidator::kMaxGroups) && ok;
        ok = Cap(level_.balls, "balls", static_cast<std::size_t>(LevelValidator::kMaxBalls)) && ok;
        if (!ok) return false;  // the dropper sum below stays small
        const std::int64_t total = LevelValidator::CountDeal(level_).total;
        if (total > LevelValidator::kMaxBalls)
            Fail("", "a level holds at most " + std::to_string(LevelValidator::kMaxBalls) +
                         " balls, placed and from droppers; this one " + std::to_string(total));
        for (std::size_t i = 0; i < level_.tracks.size(); ++i) ok = CheckTrackSize(i) && ok;
        for (std::size_t i = 0; i < level_.pins.size(); ++i) ok = CheckReach(level_.pins[i].position, Indexed("pins", i) + "/position") && ok;
        // The total is compared again because its Fail above leaves ok untouched.
        return ok && total <= LevelValidator::kMaxBalls;
    }
    bool CheckReach(glm::vec2 p, const std::string& path) {
        const float max = LevelValidator::kMaxTrackCoordinate;
        // The limit applies to each axis on its own and includes the edge. A NaN coordinate fails
        // the comparison and is refused as well.
        if (std::fabs(p.x) <= max && std::fabs(p.y) <= max) return true;
        Fail(path, Point(p) + " lies too far off the board (at most " + Num(max) + " either way)");
        return false;
    }
    bool CheckTrackSize(std::size_t i) {
        const TrackData& track = level_.tracks[i];
        const std::string path = Indexed("tracks", i) + "/path";
        const auto& anchors = track.path.anchors;
        if (anchors.size() > LevelValidator::kMaxPathPoints) {
            Fail(path, "a path has at most " + std::to_string(LevelValidator::kMaxPathPoints) + " points, this one " +
                           std::to_string(anchors.size()));
            return false;
        }
        bool ok = true;
        // The points are walked as in-handle, anchor, out-handle. The first anchor's in-handle is
        // counted out and back, which can only raise the estimate. Anchors at (0, 0) and (10, 0)
        // without handles give a length of 10, so a spacing of 0.1 means about 100 samples.
        double length = 0.0;  // of the control polygon, which a Bézier curve never exceeds
        glm::vec2 previous = anchors.empty() ? glm::vec2(0.0f) : glm::vec2(anchors.front().position);
        for (std::size_t k = 0; k < anchors.size() && ok; ++k) {
            const std::string at = path + "/" + std::to_string(k);
            const glm::vec2 points[] = {anchors[k].position + anchors[k].inHandle, anchors[k].position,
                                        anchors[k].position + anchors[k].outHandle};
            for (const glm::vec2& p : points) {
                // After the first point out of reach ok stays false, which skips further
                // CheckReach calls and ends the outer loop, so a path gets one such problem. The
                // length is then incomplete, but it is only judged while ok holds.
                ok = ok && CheckReach(p, at);
                length += glm::length(p - previous);
                previous = p;
            }
        }
        if (ok && length / static_cast<double>(track.spacing) > LevelValidator::kMaxPathSamples)
            Fail(path, "the path would be sampled into more than " + Num(static_cast<float>(LevelValidator::kMaxPathSamples)) +
                           " points; give it a larger spacing");
        return ok && length / static_cast<double>(track.spacing) <= LevelValidator::kMaxPathSamples;
    }

    template <class T>
    void NoteNames(const std::vector<T>& list, const char* key) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = Indexed(key, i);
            // The map is shared by all five kinds, so a pin may not reuse a ball's name either. A
            // failed emplace keeps the first holder, and later duplicates are all reported against
            // that one.
            const auto [it, fresh] = names_.emplace(list[i].name, path);
            if (!fresh) Fail(path + "/name", "the name '" + list[i].name + "' is already used by " + it->second);
        }
    }
    void CheckNames() {
        NoteNames(level_.tracks, "tracks");
        NoteNames(level_.balls, "balls");
        NoteNames(level_.groups, "groups");
        NoteNames(level_.droppers, "droppers");
        NoteNames(level_.pins, "pins");
    }

    void CheckSettings() {
        if (level_.settings.seeds.empty()) Fail("/settings/seeds", "a level needs at least one seed");
    }

    void CheckTracks() {
        for (std::size_t i = 0; i < level_.tracks.size(); ++i) {
            const auto& anchors = level_.tracks[i].path.anchors;
            // Stays false when all anchors coincide, and also when there are none, since the loop
            // then never runs and front() is not reached. Handles are not looked at: a curve that
            // leaves and returns to one point by its handles alone still counts as having no
            // length.
            bool spread = false;
            for (const auto& a : anchors)
                if (glm::vec2(a.position) != glm::vec2(anchors.front().position)) spread = true;
            if (spread) continue;
            Fail(Indexed("tracks", i) + "/path", "the path needs at least two different points");
            // Kept by name, which is how CheckBakes and FreshBakes look up the tracks to leave
            // out.
            flat_.push_back(level_.tracks[i].name);
        }
    }

    // For a view W wide the centre may go as far as W / 2 - 0.25, so that the whole ball stays
    // inside.
    static float HalfX() { return Constants::CameraMinFrustumWidth * 0.5f - LevelValidator::kBallRadius; }
    static float HalfY() { return Constants::CameraMinFrustumHeight * 0.5f - LevelValidator::kBallRadius; }
    // halfSpanX stretches the test to a row of balls centred on p and is zero for a single ball.
    // Adding it to |p.x| tests the row's outer end, and the other end is then inside too.
    static bool OnBoard(glm::vec2 p, float halfSpanX) {
        return std::fabs(p.x) + halfSpanX <= HalfX() && std::fabs(p.y) <= HalfY();
    }
    static std::string BoardRule() { return "(|x| <= " + Num(HalfX()) + " and |y| <= " + Num(HalfY()) + ")"; }

    void CheckBalls() {
        for (std::size_t i = 0; i < level_.balls.size(); ++i) {
            const PlacedBallData& ball = level_.balls[i];
            if (!OnBoard(ball.position, 0.0f))
                Fail(Indexed("balls", i) + "/position",
                     "ball '" + ball.name + "' at " + Point(ball.position) + " lies outside the board " + BoardRule());
        }
    }

    void CheckOverlaps() {
        const auto& balls = level_.balls;
        for (std::size_t i = 0; i < balls.size(); ++i)
            for (std::size_t k = 0; k < i; ++k) {
                // The limit works out at 1.6 × 0.25 = 0.4: centres 0.3 apart are refused, while
                // 0.45 passes although two full radii make 0.5.
                if (glm::length(balls[i].position - balls[k].position) >= LevelValidator::kMinBallDistance) continue;
                Fail(Indexed("balls", i) + "/position",
                     "ball '" + balls[i].name + "' sits inside ball '" + balls[k].name + "' (centres closer than " +
                         Num(LevelValidator::kMinBallDistance) + ")");
                // One problem per ball is enough; it names the first ball in file order that is
                // too close.
                break;
            }
    }

    void CheckGroups() {
        std::set<std::string> ballNames;
        for (const PlacedBallData& ball : level_.balls) ballNames.insert(ball.name);
        // Remembers the first group that lists each ball. A ball repeated within one group fails
        // the emplace just as one shared by two groups does, and a ball still absent after the
        // loop belongs to no group.
        std::map<std::string, std::string> listedBy;
        for (std::size_t g = 0; g < level_.groups.size(); ++g) {
            const GroupData& group = level_.groups[g];
            for (std::size_t k = 0; k < group.balls.size(); ++k) {
                const std::string& ball = group.balls[k];
                const std::string path = Indexed("groups", g) + "/balls/" + std::to_string(k);
                if (!ballNames.count(ball)) {
                    Fail(path, "no ball is named '" + ball + "'");
                    continue;
                }
                const auto [it, fresh] = listedBy.emplace(ball, group.name);
                if (!fresh) Fail(path, "ball '" + ball + "' is already listed by group '" + it->second + "'");
            }
        }
        for (std::size_t i = 0; i < level_.balls.size(); ++i)
            if (!listedBy.count(level_.balls[i].name))
                Fail(Indexed("balls", i), "ball '" + level_.balls[i].name + "' is listed by no group");
    }

    void CheckDroppers() {
        for (std::size_t i = 0; i < level_.droppers.size(); ++i) {
            const DropperData& d = level_.droppers[i];
            const std::string path = Indexed("droppers", i);
            // The release row is centred on the dropper, EntryWidth between neighbours.
            const float halfRow = BallsSpawner::EntryWidth * static_cast<float>(d.ballsPerRelease - 1) * 0.5f;
            // With 3 balls per release halfRow is one EntryWidth, and with 1 it is zero, so the
            // check falls back to the dropper's own position.
            if (!OnBoard(d.position, halfRow))
                Fail(path + "/position", "dropper '" + d.name + "' at " + Point(d.position) +
                                             " releases balls outside the board " + BoardRule());
            if (IsHeld(d.name)) continue;
            // Without a pin only the release at level start can happen. Of 3 releases,
            // spawnOnStart leaves 2 undone and the dropper is refused; of 1 release it leaves
            // none, and the dropper needs no pin.
            const int unreleased = d.releases - (d.spawnOnStart ? 1 : 0);
            if (unreleased <= 0) continue;
            const std::string lost =
                unreleased == d.releases
                    ? "it never releases"
                    : std::to_string(unreleased) + " of its " + std::to_string(d.releases) + " releases never happen";
            Fail(path, "no pin holds dropper '" + d.name + "', so " + lost + " and the level cannot be won");
        }
    }

    bool IsHeld(const std::string& dropper) const {
        for (const PinData& pin : level_.pins)
            if (pin.dropper == dropper) return true;
        return false;
    }

    void CheckPins() {
        std::map<std::int32_t, std::string> ranks;
        for (std::size_t i = 0; i < level_.pins.size(); ++i) {
            const PinData& pin = level_.pins[i];
            // Only ranks above zero have to be unique; pins with zero or less are not compared, so
            // many may share it.
            if (pin.hintRank > 0) {
                const auto [it, fresh] = ranks.emplace(pin.hintRank, pin.name);
                if (!fresh)
                    Fail(Indexed("pins", i) + "/hint",
                         "hint rank " + std::to_string(pin.hintRank) + " is already given to pin '" + it->second + "'");
            }
            // An empty name means the pin holds no dropper, so there is no reference to resolve.
            if (pin.dropper.empty()) continue;
            bool found = false;
            for (const DropperData& d : level_.droppers) found = found || d.name == pin.dropper;
            if (!found) Fail(Indexed("pins", i) + "/dropper", "no dropper is named '" + pin.dropper + "'");
        }
    }

    void CheckDeal() {
        // The three tests below are independent, so one level can fail several. If CollectBallCt
        // is 3, four placed balls of four different types need 12 balls: a total of 9 passes the
        // multiple test but fails the second one.
        const LevelValidator::DealCounts deal = LevelValidator::CountDeal(level_);
        const std::int64_t c = Constants::CollectBallCt;
        if (c <= 0) return;  // no triples to come out in
        const std::string holds = "the level holds " + std::to_string(deal.total) + " balls (" +
                                  std::to_string(deal.placed) + " placed, " + std::to_string(deal.fromDroppers) +
                                  " from droppers)";
        if (deal.total % c != 0) Fail("", holds + ", which is not a multiple of " + std::to_string(c));
        if (deal.placedInTriples > deal.total)
            Fail("", "the placed ball types need " + std::to_string(deal.placedInTriples) +
                         " balls to come out in whole triples, but " + holds);
        if (deal.fillUpTriples > 0 && level_.settings.ballTypes.empty())
            Fail("/settings/ballTypes", "is empty, but the deal must add " + std::to_string(deal.fillUpTriples) +
                                            " triple(s) of types drawn from it");
    }

    void CheckBakes() {
        // Nothing stored to check: the loader's bake is the fresh one.
        if (level_.bakeAtLoad) return;
        for (std::size_t i = 0; i < level_.tracks.size(); ++i) {
            const TrackData& track = level_.tracks[i];
            // A path without length has no mesh or collider to speak of.
            if (std::find(flat_.begin(), flat_.end(), track.name) != flat_.end()) continue;
            const TrackBakeData* bake = level_.FindBake(track.name);
            if (!bake) {
                Fail(Indexed("tracks", i), "track '" + track.name + "' is not baked; run tavimo-levels bake");
                continue;
            }
            const std::string path = LevelJsonReader::Child("/baked", track.name);
            // A changed hash already explains any difference in content, so a stale bake is
            // reported once and its data is not looked at further.
            if (bake->inputHash != TrackBakeHash::Of(track)) {
                Fail(path + "/inputHash", "the bake is stale: track '" + track.name +
                                              "' changed since it was baked; run tavimo-levels bake");
                continue;
            }
            // Structure comes before content: the comparison with a fresh bake runs only once the
            // counts and indices hold up. A track with otherSideCollider must have two collider
            // lines, any other track one.
            if (CheckBakeData(*bake, track.otherSideCollider ? 2u : 1u, path)) CheckBakeMatches(i, *bake, path);
        }
        // The same match in the other direction finds bakes that belong to no track, such as one
        // left behind when its track was renamed.
        for (const TrackBakeData& bake : level_.baked) {
            bool known = false;
            for (const TrackData& track : level_.tracks) known = known || track.name == bake.track;
            if (!known) Fail(LevelJsonReader::Child("/baked", bake.track), "no track is named '" + bake.track + "'");
        }
    }

    // A bake is written by the tool; these faults come from hand edits or a broken merge,
    // and would crash the collider or the renderer.
    bool CheckBakeData(const TrackBakeData& bake, std::size_t colliders, const std::string& path) {
        // The result is whether the list grew, so a new test here only has to call Fail to count.
        const std::size_t before = problems_.size();
        if (bake.colliders.size() != colliders)
            Fail(path + "/colliders", "expected " + std::to_string(colliders) + " collider line(s), found " +
                                          std::to_string(bake.colliders.size()));
        for (std::size_t i = 0; i < bake.colliders.size(); ++i)
            if (bake.colliders[i].size() < 2)
                Fail(path + "/colliders/" + std::to_string(i), "a collider line needs at least 2 points");
        const TrackMeshData& mesh = bake.mesh;
        const std::size_t n = mesh.vertices.size();
        if (mesh.normals.size() != n || mesh.uvs.size() != n)
            Fail(path + "/mesh", "vertices, normals and uvs differ in count (" + std::to_string(n) + ", " +
                                     std::to_string(mesh.normals.size()) + ", " + std::to_string(mesh.uvs.size()) +
                                     ")");
        for (std::size_t s = 0; s < mesh.triangles.size(); ++s) {
            const std::string sub = path + "/mesh/triangles/" + std::to_string(s);
            if (mesh.triangles[s].size() % 3 != 0) Fail(sub, "a triangle list's length must be a multiple of 3");
            for (std::size_t k = 0; k < mesh.triangles[s].size(); ++k) {
                // Valid indices run from 0 to n - 1. The cast would turn a negative index into a
                // huge one, which fails the same test, and with n = 0 every index is refused.
                if (static_cast<std::size_t>(mesh.triangles[s][k]) < n) continue;
                Fail(sub + "/" + std::to_string(k), "vertex " + std::to_string(mesh.triangles[s][k]) +
                                                        " does not exist (the mesh has " + std::to_string(n) + ")");
                // One bad index per triangle list is reported; a mesh that lost its vertices would
                // otherwise flood the result.
                break;
            }
        }
        return problems_.size() == before;
    }

    // The bake must be what the track tool makes of the track: a hand edit that keeps the
    // input hash (an emptied mesh, a moved collider, a vertex far off) is caught here.
    void CheckBakeMatches(std::size_t track, const TrackBakeData& bake, const std::string& path) {
        // The dereference needs a bake for this track. It has one because CheckBakes skips the
        // names in flat_, the same ones FreshBakes leaves empty.
        if (const auto difference = TrackBaker::Difference(bake, *FreshBakes()[track]))
            Fail(path, "the bake is not what the track makes (" + *difference +
                           "); it was edited by hand: run tavimo-levels bake");
    }

    // What the track tool makes of each track, once per check: nothing for a path without length.
    const std::vector<std::optional<TrackBakeData>>& FreshBakes() {
        // The sizes match once every track has its entry, so baking happens a single time and
        // pointers into fresh_ stay valid afterwards.
        if (fresh_.size() == level_.tracks.size()) return fresh_;
        for (const TrackData& track : level_.tracks) {
            const bool flat = std::find(flat_.begin(), flat_.end(), track.name) != flat_.end();
            // A track without length still gets an empty entry, which keeps fresh_[i] in step with
            // tracks[i]; CheckBakeMatches indexes by track.
            fresh_.push_back(flat ? std::nullopt : std::optional<TrackBakeData>(TrackBaker::Bake(track)));
        }
        return fresh_;
    }

    // Judged on fresh bakes, so that a stale or missing bake (reported above) does not hide
    // a pin or a ball out of place. A track without length (reported above) has no collider
    // to judge them by.
    void CheckPlacement() {
        if (!flat_.empty()) return;
        // These point into fresh_, which no longer grows once filled. With flat_ empty there is
        // one bake per track, in track order.
        std::vector<const TrackBakeData*> bakes;
        for (const std::optional<TrackBakeData>& bake : FreshBakes())
            if (bake) bakes.push_back(&*bake);
        for (LevelFileProblem& problem : LevelPlacementCheck::Check(level_, bakes)) problems_.push_back(std::move(problem));
    }

    // What a player must see and tap lies on every screen: a pin whose ring is off the side
    // cannot be pulled there, and a hint hand off the side points at nothing. A ball or a
    // dropper already refused for lying off the board is not named twice.
    void CheckInView() {
        std::vector<LevelFileProblem> off = LevelPlacementCheck::CheckInView(level_);
        // Hint problems go behind the view problems, so when both name the same path the view
        // problem is the one kept.
        for (LevelFileProblem& hand : LevelPlacementCheck::CheckHintInView(level_)) off.push_back(std::move(hand));
        for (LevelFileProblem& problem : off) {
            const auto named = [&](const LevelFileProblem& p) { return p.jsonPath == problem.jsonPath; };
            // problems_ grows while the loop runs, so this also drops repeats within the new
            // findings, not just those the earlier checks reported.
            if (std::none_of(problems_.begin(), problems_.end(), named)) problems_.push_back(std::move(problem));
        }
    }

    const LevelData& level_;
    std::vector<LevelFileProblem> problems_;
    std::vector<std::optional<TrackBakeData>> fresh_;  // by track
    std::map<std::string, std::string> names_;
    std::vector<std::string> flat_;  // tracks whose path has no length
};

}  // namespace

LevelValidator::DealCounts LevelValidator::CountDeal(const LevelData& level) {
    // The deal's own tally, so that the check and the deal cannot disagree about a level.
    LevelBallTally tally;
    for (const PlacedBallData& ball : level.balls) tally.AddPlaced(ball.type);
    for (const DropperData& d : level.droppers) {
        // A temporary spawner carries the dropper's two numbers into the tally; it belongs to no
        // level object.
        BallsSpawner spawner;
        spawner.NoOfSpawns = d.releases;
        spawner.SpawnBallCt = d.ballsPerRelease;
        tally.AddDropper(spawner);
    }
    DealCounts deal;
    deal.placed = static_cast<std::int64_t>(level.balls.size());
    deal.total = tally.Total;
    // Taken by subtraction, so the two parts in CheckDeal's message add up to the total it states.
    deal.fromDroppers = tally.Total - deal.placed;
    deal.placedInTriples = tally.SumTriples() * Constants::CollectBallCt;
    // Clamped at zero so that CheckDeal asks for ballTypes only when triples have to be added.
    // Placed types that need too many balls show up through placedInTriples instead.
    deal.fillUpTriples = std::max<std::int64_t>(0, tally.MissingTriples());
    return deal;
}

std::vector<LevelFileProblem> LevelValidator::Validate(const LevelData& level) { return Checker(level).Run(); }

std::vector<LevelFileProblem> LevelValidator::ValidateAndBake(LevelData& level) {
    // The checker stays in scope after Run because its cached bakes are used again. The level is
    // written only when it has no problems and leaves its bake to the loader; in every other case
    // it comes back unchanged.
    Checker checker(level);
    std::vector<LevelFileProblem> problems = checker.Run();
    // The check baked every track already: the loader plays those bakes.
    if (level.bakeAtLoad && problems.empty()) level.baked = checker.BakesAsStored();
    return problems;
}

}  // namespace tavimo
