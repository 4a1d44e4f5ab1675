/*
 * Turns a level's geometry into a list of problems, each with the path of the entry at fault and a
 * sentence giving the measured distance. Two independent tests do the work. One finds the track
 * collider segment nearest to a pin or ball and compares its distance with a limit. The other lays
 * discs and boxes against a rectangular view. The public methods at the end loop over the level
 * and gather what the helpers append; nothing is kept between calls, so they can run in any order.
 */
#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include <glm/trigonometric.hpp>

#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelFiles/HintHandPath.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"
#include "Scripts/Game/LevelFiles/LevelValidator.h"
#include "Scripts/Game/LevelFiles/PinTouchArea.h"
#include "Scripts/Game/LevelFiles/PlanarDistance.h"
#include "engine/platform/io/FloatText.h"

namespace tavimo {
namespace {

// Used for message text only: the checks compare unrounded floats, so a value just past a limit
// can print the same as the limit.
std::string Distance(float d) { return engine::FloatText::WithDecimals(d, 2); }

// The nearest track to a shape and how far it is: `measure` gives the distance of one
// collider segment.
struct Nearest {
    // With no segment to measure, the distance stays infinite and track stays null, which the
    // callers read as a level without tracks: a pin then fails and a ball passes.
    float distance = std::numeric_limits<float>::infinity();
    const std::string* track = nullptr;
};

// The returned track name points into the bake it came from, so the result must not outlive the
// bakes.
template <class F>
Nearest NearestTrack(const std::vector<const TrackBakeData*>& bakes, F measure) {
    Nearest nearest;
    for (const TrackBakeData* bake : bakes)
        for (const std::vector<glm::vec2>& line : bake->colliders)
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                // A polyline of n points gives n - 1 segments. Writing the bound as i + 1 < size
                // also keeps empty and one-point lines out without wrapping the unsigned size
                // below zero.
                const float d = measure(line[i], line[i + 1]);
                // On a tie the earlier track keeps its place, so the message names the same track
                // on each run.
                if (d >= nearest.distance) continue;
                nearest.distance = d;
                nearest.track = &bake->track;
            }
    return nearest;
}

// The bar as it stands pushed in: from the tip along the pin's angle to its grip.
PlanarDistance::Bar BarOf(const PinData& pin) {
    // The angle is in degrees, counted from +x: at 0 the bar runs from the tip at the pin's
    // position towards +x, the way the template builder lays it.
    const float radians = glm::radians(pin.angle);
    return {pin.position, {std::cos(radians), std::sin(radians)}, pin.length, LevelTemplateBuilder::kPinThickness * 0.5f};
}

void CheckPin(const PinData& pin, const std::string& path, const std::vector<const TrackBakeData*>& bakes,
              std::vector<LevelFileProblem>& problems) {
    const PlanarDistance::Bar bar = BarOf(pin);
    const Nearest nearest =
        NearestTrack(bakes, [&](glm::vec2 a, glm::vec2 b) { return PlanarDistance::SegmentToBar(a, b, bar); });
    // The limit itself still passes: with a reach of 0.15, a gap of 0.1 is accepted and one of 0.2
    // is reported.
    if (nearest.distance <= LevelPlacementCheck::kPinReach) return;
    const std::string why = nearest.track ? "its bar comes no closer than " + Distance(nearest.distance) +
                                                " to a track (track '" + *nearest.track + "'; at most " +
                                                Distance(LevelPlacementCheck::kPinReach) + " counts as touching)"
                                          : std::string("the level has no track");
    problems.push_back({path, "pin '" + pin.name + "' touches no track, so it holds nothing back: " + why});
}

void CheckBall(const PlacedBallData& ball, const std::string& path, const std::vector<const TrackBakeData*>& bakes,
               std::vector<LevelFileProblem>& problems) {
    const Nearest nearest = NearestTrack(
        bakes, [&](glm::vec2 a, glm::vec2 b) { return PlanarDistance::PointToSegment(ball.position, a, b); });
    const float radius = LevelValidator::kBallRadius;
    // The slack is taken off the radius: a ball reaching 0.01 past the collider line passes, one
    // reaching 0.03 is reported. The null test comes first because the message below dereferences
    // the track.
    if (!nearest.track || nearest.distance >= radius - LevelPlacementCheck::kWallSlack) return;
    problems.push_back({path, "ball '" + ball.name + "' sits inside track '" + *nearest.track + "': its centre is " +
                                  Distance(nearest.distance) + " from the track's collider, less than its radius " +
                                  Distance(radius) + " (resting on it is fine)"});
}

// Where a shape must stay, and how far past it a shape reaches.
struct View {
    // The default is the width every screen shows; the hint check replaces it with each screen's
    // own. The heights come to -9.225 at the bottom and 9.15 at the top.
    float halfWidth = Constants::CameraMinFrustumWidth * 0.5f - LevelPlacementCheck::kViewMargin;
    float bottom = LevelPlacementCheck::kTrayTop + LevelPlacementCheck::kViewMargin;
    float top = LevelPlacementCheck::kTopBarBottom - LevelPlacementCheck::kViewMargin;

    // Empty when a disc of `radius` round `centre` lies inside.
    std::string Past(glm::vec2 centre, float radius) const {
        // The sides of the view are parallel to the axes, so testing the disc's bounding box is
        // exact, corners included.
        return PastBox(centre - glm::vec2(radius), centre + glm::vec2(radius));
    }
    // Empty when the box from `low` to `high` lies inside.
    std::string PastBox(glm::vec2 low, glm::vec2 high) const {
        // The sides are tried in a fixed order and the first one crossed is the only one named. A
        // shape that just touches a limit is still inside.
        if (high.x > halfWidth) return Distance(high.x - halfWidth) + " past the screen's right side";
        if (low.x < -halfWidth) return Distance(-halfWidth - low.x) + " past the screen's left side";
        if (high.y > top) return Distance(high.y - top) + " into the top bar of a notched phone";
        if (low.y < bottom) return Distance(bottom - low.y) + " into the tray";
        return {};
    }
    std::string Rule() const {
        return "(|x| <= " + Distance(halfWidth) + ", " + Distance(bottom) + " <= y <= " + Distance(top) + ")";
    }
};

// Returns true when it has added a problem, so a caller can stop after the first one for a shape.
bool OutOfView(const View& view, const std::string& what, glm::vec2 centre, float radius, const std::string& path,
               std::vector<LevelFileProblem>& problems) {
    const std::string past = view.Past(centre, radius);
    if (past.empty()) return false;
    problems.push_back({path, what + " reaches " + past + ", outside the view every screen shows " + view.Rule()});
    return true;
}

void CheckPinInView(const View& view, const PinData& pin, const std::string& path, std::vector<LevelFileProblem>& problems) {
    const PlanarDistance::Bar bar = BarOf(pin);
    // Both results are ignored, so a pin can be reported twice, once for its tip and once for its
    // ring. The stretch between needs no test: the view is a rectangle, and what lies straight
    // between two places inside it is inside too.
    OutOfView(view, "pin '" + pin.name + "': its tip", bar.tip, bar.halfThickness, path, problems);
    OutOfView(view, "pin '" + pin.name + "': its ring", PinTouchArea::RingCentre(pin), LevelPlacementCheck::kRingRadius, path,
              problems);
}

// Its release row is centred on it, EntryWidth between neighbours, and the count's round
// badge sits just right of the row: the badge reaches higher than the balls and farther out.
void CheckDropperInView(const View& view, const DropperData& dropper, const std::string& path,
                        std::vector<LevelFileProblem>& problems) {
    // Distance from the dropper to the centre of an outermost ball: three balls give one
    // EntryWidth, a single ball gives 0, and both sides then test the same spot.
    const float halfRow = BallsSpawner::EntryWidth * static_cast<float>(dropper.ballsPerRelease - 1) * 0.5f;
    const std::string what = "dropper '" + dropper.name + "': ";
    for (const float side : {-halfRow, halfRow})
        if (OutOfView(view, what + "its release row", dropper.position + glm::vec2(side, 0.0f),
                      LevelValidator::kBallRadius, path, problems))
            return;
    // The offset comes from the function that places the badge in the template, so the check
    // follows the badge if its layout changes.
    const glm::vec2 badge =
        dropper.position + glm::vec2(LevelTemplateBuilder::DropperBadgeX(dropper.ballsPerRelease), 0.0f);
    OutOfView(view, what + "its count badge", badge, LevelTemplateBuilder::kDropperBadgeSize * 0.5f, path, problems);
}

// The first place the hand of a hint pin leaves the view, on the narrowest screen first.
std::string HintHandPast(const PinData& pin) {
    for (const HintHandPath::Screen& screen : HintHandPath::kScreens) {
        View view;
        // Only the width varies by screen; the tray and top bar limits keep their defaults.
        view.halfWidth = HintHandPath::ViewHalfWidth(screen) - LevelPlacementCheck::kViewMargin;
        const std::array<HintHandPath::Box, 2> boxes = HintHandPath::Of(pin, screen);
        // The order must match the boxes from HintHandPath::Of, since one index picks both the box
        // and its wording.
        const char* const moments[] = {"pressed at the pin's end", "at the end of its drag"};
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const std::string past = view.PastBox(boxes[i].min, boxes[i].max);
            if (past.empty()) continue;
            // Leaving at the first miss gives one message per pin, even if the hand would also
            // leave the view on later screens.
            return std::string(moments[i]) + ", reaches " + past + " on a " + screen.name + " screen " + view.Rule();
        }
    }
    return {};
}

}  // namespace

std::vector<LevelFileProblem> LevelPlacementCheck::CheckHintInView(const LevelData& level) {
    std::vector<LevelFileProblem> problems;
    for (std::size_t i = 0; i < level.pins.size(); ++i) {
        const PinData& pin = level.pins[i];
        // Pins not marked as hints never show the hand, so they are skipped, but i still counts
        // them and the path keeps the pin's place in the file's list.
        if (!pin.hint) continue;
        const std::string past = HintHandPast(pin);
        if (past.empty()) continue;
        problems.push_back({LevelJsonReader::Child("/pins", i) + "/hint",
                            "pin '" + pin.name + "': its hint hand, " + past + "; move the pin inwards or shorten it"});
    }
    return problems;
}

std::vector<LevelFileProblem> LevelPlacementCheck::CheckInView(const LevelData& level) {
    const View view;
    std::vector<LevelFileProblem> problems;
    for (std::size_t i = 0; i < level.balls.size(); ++i)
        OutOfView(view, "ball '" + level.balls[i].name + "'", level.balls[i].position, LevelValidator::kBallRadius,
                  LevelJsonReader::Child("/balls", i) + "/position", problems);
    // The path names the whole pin, not its position: how far the ring reaches also depends on the
    // pin's angle and length.
    for (std::size_t i = 0; i < level.pins.size(); ++i)
        CheckPinInView(view, level.pins[i], LevelJsonReader::Child("/pins", i), problems);
    for (std::size_t i = 0; i < level.droppers.size(); ++i)
        CheckDropperInView(view, level.droppers[i], LevelJsonReader::Child("/droppers", i) + "/position", problems);
    return problems;
}

// Every shape is measured against every collider segment. The bakes must be in the same level
// space as the positions, and their pointers are followed without a null test. Balls are reported
// before pins, each in list order.
std::vector<LevelFileProblem> LevelPlacementCheck::Check(const LevelData& level, const std::vector<const TrackBakeData*>& bakes) {
    std::vector<LevelFileProblem> problems;
    for (std::size_t i = 0; i < level.balls.size(); ++i)
        CheckBall(level.balls[i], LevelJsonReader::Child("/balls", i) + "/position", bakes, problems);
    for (std::size_t i = 0; i < level.pins.size(); ++i)
        CheckPin(level.pins[i], LevelJsonReader::Child("/pins", i) + "/position", bakes, problems);
    return problems;
}

}  // namespace tavimo
