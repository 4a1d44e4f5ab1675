#pragma once
#include <memory>

#include "Scripts/Game/LevelFiles/LevelAssets.h"
#include "Scripts/Game/LevelFiles/LevelData.h"
#include "engine/core/Instantiate.h"

namespace engine {
class RayCollider;
}

namespace tavimo {

class BallsSpawner;
class Level;
class LevelMeshCreator;
class Pin;

// Turns a level file's data into the level template the game copies at every level start:
//
//   <level name>            Level (settings, StartGroups, NuxPins in hint order)
//     Tracks/<track>        PathCreator, LevelMeshCreator, EdgeCollider2D ×1–2 [, LevelElementSlideRamp]
//       MeshHolder          MeshFilter (the baked mesh), MeshRenderer [; Rim: the band behind it]
//     Balls/<ball>          a copy of the ball template with its BallType and material
//     Groups/<group>        BallsGroup listing its balls
//     Droppers/<dropper>    BallsSpawner; Container with BgCenter, BgLeft, BgRight, RemainingText (with its Badge)
//     Pins/<pin>            Pin (ContainerGo, EndGo, CurBallsSpawner), trigger BoxCollider2D;
//                           Container (slides) with Bar (BoxCollider2D, BoxCollider), End [and a copy
//                           of the grip]; Touch (PrismCollider: the finger-sized area, still)
//
// Every kind keeps the file's order, which is the order the deal and the pins see; only the
// hints may be ranked otherwise.
class LevelTemplateBuilder {
public:
    // Pin bar thickness, in world units: thinner than a ball, thick enough not to be tunnelled.
    static constexpr float kPinThickness = 0.15f;
    // Thickness of a pin's tap target, in world units: about a fingertip on a phone.
    static constexpr float kPinTapThickness = 0.7f;
    // Thickness of a pushed-in pin's finger-sized touch area: less than the tap target's.
    static constexpr float kTouchAreaThickness = 0.4f;
    static constexpr float kDropperBarHeight = 0.45f;
    // The releases-left count beside a dropper's tiles, on a badge, big enough to read at a glance.
    static constexpr int kDropperCountFontSize = 60;
    static constexpr float kDropperBadgeSize = 0.6f;
    // Where the count's badge sits from its dropper: just right of the tile row, level with it.
    static float DropperBadgeX(int ballsPerRelease);
    // How far past a pin's end the middle of its grip sits, in world units.
    static constexpr float kGripReach = 0.17f;
    // How far past the end the tap target reaches, so that a tap on the far side of the grip
    // still pulls.
    static constexpr float kGripTapReach = 0.45f;

    // Validates first and throws LevelFileError without building anything when the level
    // is not playable.
    static std::unique_ptr<engine::Template> Build(const LevelData& level, const LevelAssets& assets);

    // Gives `go` the track's path holder and track tool, set as the file says. The level
    // tool bakes through the same two components the built level plays with.
    static LevelMeshCreator& AddTrackTool(engine::GameObject& go, const TrackData& track);

private:
    explicit LevelTemplateBuilder(const LevelAssets& assets) : assets_(assets) {}

    void BuildTrack(engine::GameObject& parent, const TrackData& track, const TrackBakeData& bake);
    void BuildBall(engine::GameObject& parent, const PlacedBallData& ball);
    void BuildGroups(engine::GameObject& parent, const LevelData& level, Level& out);
    void AddRim(engine::GameObject& holder, const TrackMeshData& strip) const;
    void AddGrip(engine::GameObject& container, float length) const;
    static engine::RayCollider& AddTouchArea(engine::GameObject& go, const PinData& pin, const LevelData& level);
    BallsSpawner& BuildDropper(engine::GameObject& parent, const DropperData& dropper);
    Pin& BuildPin(engine::GameObject& parent, const PinData& pin, const LevelData& level);
    // Level.NuxPins: the ranked hint pins by rank, then the others in file order.
    void ListHints(const LevelData& level, Level& out) const;
    engine::MaterialPtr Or(const engine::MaterialPtr& material, const char* name) const;

    const LevelAssets& assets_;
    std::vector<engine::GameObject*> balls_;  // built balls, in file order
    std::vector<BallsSpawner*> droppers_;     // built droppers, in file order
    std::vector<Pin*> pins_;                  // built pins, in file order
};

}  // namespace tavimo
