#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelElements/ConveyorArrows.h"
#include "Scripts/Game/LevelElements/LevelElementSlideRamp.h"
#include "Scripts/Game/LevelFiles/LevelFileError.h"
#include "Scripts/Game/LevelFiles/LevelValidator.h"
#include "Scripts/Game/LevelFiles/PinTouchArea.h"
#include "Scripts/Game/LevelFiles/TrackRim.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelMeshCreator.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/path/PathCreator.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics3d/PrismCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace tavimo {
namespace {

engine::MeshPtr MakeMesh(const std::string& name, const TrackMeshData& data) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->vertices = data.vertices;
    mesh->normals = data.normals;
    mesh->uv = data.uvs;
    mesh->SetSubMeshCount(static_cast<int>(data.triangles.size()));
    for (std::size_t i = 0; i < data.triangles.size(); ++i) mesh->SetTriangles(data.triangles[i], static_cast<int>(i));
    mesh->RecalculateBounds();
    return mesh;
}

// One default look per name, shared by every level that brings none of its own.
engine::MaterialPtr DefaultMaterial(const char* name) {
    static std::map<std::string, engine::MaterialPtr> materials;
    engine::MaterialPtr& material = materials[name];
    if (!material) material = std::make_shared<engine::Material>(name, engine::ShaderKind::Lit);
    return material;
}

}  // namespace

std::unique_ptr<engine::Template> LevelTemplateBuilder::Build(const LevelData& level, const LevelAssets& assets) {
    std::vector<LevelFileProblem> problems = LevelValidator::Validate(level);
    if (!problems.empty()) throw LevelFileError(level.fileName, std::move(problems));

    auto result = std::make_unique<engine::Template>(level.name);
    engine::GameObject& root = result->Root();
    Level& lvl = root.AddComponent<Level>();
    lvl.CurBallTypes = level.settings.ballTypes;
    lvl.RandomSeeds = level.settings.seeds;
    for (const ProvenDeal& deal : level.deals) lvl.ProvenDealSeeds.push_back(deal.seed);
    lvl.OnlyProvenDeals = true;
    lvl.NumOfPlayerSpots = level.settings.slots;
    lvl.OverrideFirstTimeSpots = level.settings.firstTimeSlots.has_value();
    if (level.settings.firstTimeSlots) lvl.FirstTimeNumOfPlayerSpots = *level.settings.firstTimeSlots;

    LevelTemplateBuilder builder(assets);
    engine::GameObject& tracks = root.CreateChild("Tracks");
    for (const TrackData& track : level.tracks) builder.BuildTrack(tracks, track, *level.FindBake(track.name));
    engine::GameObject& balls = root.CreateChild("Balls");
    for (const PlacedBallData& ball : level.balls) builder.BuildBall(balls, ball);
    builder.BuildGroups(root.CreateChild("Groups"), level, lvl);
    engine::GameObject& droppers = root.CreateChild("Droppers");
    for (const DropperData& dropper : level.droppers)
        builder.droppers_.push_back(&builder.BuildDropper(droppers, dropper));
    engine::GameObject& pins = root.CreateChild("Pins");
    for (const PinData& pin : level.pins) builder.pins_.push_back(&builder.BuildPin(pins, pin, level));
    builder.ListHints(level, lvl);
    return result;
}

void LevelTemplateBuilder::ListHints(const LevelData& level, Level& out) const {
    std::vector<std::size_t> hints;
    for (std::size_t i = 0; i < level.pins.size(); ++i)
        if (level.pins[i].hint) hints.push_back(i);
    const auto rank = [&](std::size_t i) {
        const std::int32_t r = level.pins[i].hintRank;
        return r > 0 ? r : std::numeric_limits<std::int32_t>::max();
    };
    std::stable_sort(hints.begin(), hints.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    for (std::size_t i : hints) out.NuxPins.emplace_back(pins_[i]);
}

LevelMeshCreator& LevelTemplateBuilder::AddTrackTool(engine::GameObject& go, const TrackData& track) {
    auto& path = go.AddComponent<engine::PathCreator>();
    path.path = track.path;
    path.spacing = track.spacing;
    auto& creator = go.AddComponent<LevelMeshCreator>();
    creator.CurExtrudeWidthType = track.width;
    creator.EnableColliderOtherSide = track.otherSideCollider;
    return creator;
}

void LevelTemplateBuilder::BuildTrack(engine::GameObject& parent, const TrackData& track, const TrackBakeData& bake) {
    engine::GameObject& go = parent.CreateChild(track.name);
    LevelMeshCreator& creator = AddTrackTool(go, track);
    creator.MainMat = Or(assets_.trackMaterial, "Track");
    creator.UndersideMat = Or(assets_.trackUndersideMaterial, "TrackUnderside");
    creator.CurMesh = MakeMesh(track.name, bake.mesh);

    // The mesh was baked in level space, so its holder sits at the track's (level) origin.
    engine::GameObject& holder = go.CreateChild("MeshHolder");
    holder.AddComponent<engine::MeshFilter>().sharedMesh = creator.CurMesh;
    // Which of the strip's two faces looks at the camera depends on the way the path was
    // drawn, so both wear the track's own look; the walls take the second one and shade it.
    holder.AddComponent<engine::MeshRenderer>().sharedMaterials = {creator.MainMat, creator.MainMat,
                                                                   creator.UndersideMat};
    creator.MeshHolder = &holder;
    if (assets_.trackRimMaterial) AddRim(holder, bake.mesh);

    for (const std::vector<glm::vec2>& line : bake.colliders) go.AddComponent<engine::EdgeCollider2D>().points = line;

    if (!track.ramp) return;
    auto& ramp = go.AddComponent<LevelElementSlideRamp>();
    ramp.CurSlideDir = track.ramp->direction;
    ramp.SlideForce = track.ramp->force;
    ramp.CurSlideForce = track.ramp->force;
    ramp.CurPathTool = &creator;
    go.AddComponent<ConveyorArrows>().Ramp = &ramp;
}

void LevelTemplateBuilder::BuildBall(engine::GameObject& parent, const PlacedBallData& ball) {
    engine::GameObject& go = engine::Instantiate(assets_.ballPrefab, &parent.GetTransform());
    go.SetName(ball.name);
    go.GetTransform().SetLocalPosition({ball.position, 0.0f});
    go.GetComponent<Ball>()->BallType = ball.type;
    // A placed ball keeps the look it is built with; the palette is only applied to
    // the balls droppers make.
    if (!assets_.ballMaterials.empty())
        if (auto* renderer = go.GetComponentInChildren<engine::MeshRenderer>(true))
            renderer->SetSharedMaterial(
                assets_.ballMaterials[static_cast<std::size_t>(ball.type) % assets_.ballMaterials.size()]);
    balls_.push_back(&go);
}

void LevelTemplateBuilder::BuildGroups(engine::GameObject& parent, const LevelData& level, Level& out) {
    std::map<std::string, Ball*> byName;
    for (std::size_t i = 0; i < level.balls.size(); ++i) byName[level.balls[i].name] = balls_[i]->GetComponent<Ball>();
    for (const GroupData& group : level.groups) {
        auto& component = parent.CreateChild(group.name).AddComponent<BallsGroup>();
        for (const std::string& ball : group.balls) component.Balls.emplace_back(byName.at(ball));
        out.StartGroups.emplace_back(&component);
    }
}

float LevelTemplateBuilder::DropperBadgeX(int ballsPerRelease) {
    const float rowEnd = BallsSpawner::EntryWidth * static_cast<float>(ballsPerRelease - 1) * 0.5f;
    return rowEnd + kDropperBarHeight * 0.5f + kDropperBadgeSize * 0.5f;
}

BallsSpawner& LevelTemplateBuilder::BuildDropper(engine::GameObject& parent, const DropperData& dropper) {
    engine::GameObject& go = parent.CreateChild(dropper.name);
    go.GetTransform().SetLocalPosition({dropper.position, 0.0f});
    auto& spawner = go.AddComponent<BallsSpawner>();
    spawner.NoOfSpawns = dropper.releases;
    spawner.SpawnBallCt = dropper.ballsPerRelease;
    spawner.SpawnOnStart = dropper.spawnOnStart;
    spawner.BallSpawnerEntryPrefab = &assets_.dropperTilePrefab;

    // The holder sits on the dropper's origin, unturned and unscaled: releases are placed
    // by the tiles' local offsets.
    engine::GameObject& container = go.CreateChild("Container");
    spawner.ContainerGo = &container;
    const glm::vec2 cap{kDropperBarHeight, kDropperBarHeight};
    spawner.BgCenterGo = &engine::SpriteRenderer::AddChild(container, "BgCenter", "bar", {1.0f, kDropperBarHeight}, 0.05f).GetGameObject();
    spawner.BgLeftGo = &engine::SpriteRenderer::AddChild(container, "BgLeft", "bar-cap-left", cap, 0.05f).GetGameObject();
    spawner.BgRightGo = &engine::SpriteRenderer::AddChild(container, "BgRight", "bar-cap-right", cap, 0.05f).GetGameObject();
    // The count sits on a round badge just right of the tile row, level with it, so a dropper
    // takes no more height than its tiles.
    engine::GameObject& label = container.CreateChild("RemainingText");
    label.GetTransform().SetLocalPosition({DropperBadgeX(dropper.ballsPerRelease), 0.0f, -0.05f});
    engine::SpriteRenderer::AddChild(label, "Badge", "count-badge", glm::vec2(kDropperBadgeSize), 0.1f);
    auto& text = label.AddComponent<engine::TextMesh>();
    text.text = std::to_string(dropper.releases);
    text.fontSize = kDropperCountFontSize;
    spawner.RemainingText = &text;
    return spawner;
}

Pin& LevelTemplateBuilder::BuildPin(engine::GameObject& parent, const PinData& pin, const LevelData& level) {
    engine::GameObject& go = parent.CreateChild(pin.name);
    go.SetLayer(Constants::PinLayer);
    go.GetTransform().SetLocalPosition({pin.position, 0.0f});
    go.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, pin.angle});
    auto& component = go.AddComponent<Pin>();
    for (std::size_t i = 0; i < level.droppers.size(); ++i)
        if (!pin.dropper.empty() && level.droppers[i].name == pin.dropper) component.CurBallsSpawner = droppers_[i];

    // Wide enough round the bar to hold a ball resting on it (Box2D keeps a skin between them).
    constexpr float kPinTriggerMargin = 0.1f;
    // The trigger area sits on the pin's own object, so it stays put while the bar slides:
    // released balls fall out through it, and its events reach the Pin beside it.
    auto& area = go.AddComponent<engine::BoxCollider2D>();
    area.isTrigger = true;
    area.size = {pin.length + 2.0f * kPinTriggerMargin, kPinThickness + 2.0f * kPinTriggerMargin};
    area.offset = {pin.length * 0.5f, 0.0f};

    // The moving part: a bar from the tip (the pin's origin) to the grip at +x.
    engine::GameObject& container = go.CreateChild("Container");
    component.ContainerGo = &container;
    engine::GameObject& bar = container.CreateChild("Bar");
    bar.GetTransform().SetLocalPosition({pin.length * 0.5f, 0.0f, 0.0f});
    bar.AddComponent<engine::BoxCollider2D>().size = {pin.length, kPinThickness};
    // The tap target: a box on the pin layer round the bar, thicker than the bar so that a
    // finger finds it, hit by tap input's ray.
    bar.SetLayer(Constants::PinLayer);
    auto& target = bar.AddComponent<engine::BoxCollider>();
    // Long enough to take in the grip past the bar's end, the part a player aims at.
    target.size = {pin.length + kGripTapReach, kPinTapThickness, kPinTapThickness};
    target.center = {kGripTapReach * 0.5f, 0.0f, 0.0f};
    auto& look = bar.AddComponent<engine::SpriteRenderer>();
    look.sprite = "pin";
    // Drawn a little thicker than it blocks: the balls on it hide the difference.
    look.size = {pin.length, kPinThickness * 1.4f};
    look.SetSharedMaterial(Or(assets_.pinMaterial, "Pin"));
    engine::GameObject& end = container.CreateChild("End");
    end.GetTransform().SetLocalPosition({pin.length, 0.0f, 0.0f});
    component.EndGo = &end;
    AddGrip(container, pin.length);
    component.TouchArea = &AddTouchArea(go, pin, level);
    component.PinDestroyPrefab = assets_.pinRemovalEffect;
    return component;
}

// On the pin's own object, so it stays where the pushed-in bar is; laid thinner than the bar's
// tap target, whose front face a ray therefore meets first: a tap on a bar or its ring goes
// to that pin as it always did, and the wider area only takes taps that would miss.
engine::RayCollider& LevelTemplateBuilder::AddTouchArea(engine::GameObject& go, const PinData& pin, const LevelData& level) {
    engine::GameObject& touch = go.CreateChild("Touch");
    touch.SetLayer(Constants::PinLayer);
    auto& area = touch.AddComponent<engine::PrismCollider>();
    area.outline = PinTouchArea::Outline(pin, level.pins);
    area.depth = kTouchAreaThickness;
    return area;
}

void LevelTemplateBuilder::AddRim(engine::GameObject& holder, const TrackMeshData& strip) const {
    engine::MeshPtr rim = TrackRim::Build(strip);
    if (!rim) return;
    engine::GameObject& go = holder.CreateChild("Rim");
    go.AddComponent<engine::MeshFilter>().sharedMesh = std::move(rim);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(assets_.trackRimMaterial);
}

// The grip sits just past the bar's end, where the pull goes, and slides with the bar.
void LevelTemplateBuilder::AddGrip(engine::GameObject& container, float length) const {
    if (!assets_.pinGrip) return;
    engine::GameObject& grip = engine::Instantiate(*assets_.pinGrip, &container.GetTransform());
    grip.GetTransform().SetLocalPosition({length + kGripReach, 0.0f, 0.0f});
    grip.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::MaterialPtr LevelTemplateBuilder::Or(const engine::MaterialPtr& material, const char* name) const {
    return material ? material : DefaultMaterial(name);
}

}  // namespace tavimo
