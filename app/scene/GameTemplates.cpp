#include "app/scene/GameTemplates.h"

#include "Scripts/Framework/RotationResetter.h"
#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallSymbol.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Ball/BallsSpawnerEntry.h"
#include "Scripts/Game/Player/PlayerHandSlot.h"
#include "app/look/BallPalette.h"
#include "app/look/GameStyle.h"
#include "app/scene/GoalInterface.h"
#include "app/scene/SceneInterface.h"
#include "app/scene/TrayFrame.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"

namespace tavimo {
namespace {

// The ball's dark rim reaches this far out of its outline.
constexpr float kRimScale = 1.12f;

void BuildBall(engine::GameObject& root, const engine::MaterialPtr& material) {
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.mass = 1.0f;
    body.linearDrag = 0.05f;
    body.angularDrag = 0.5f;
    body.continuousCollision = true;
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.radius = GameTemplates::kBallRadius;
    collider.friction = 0.3f;
    collider.bounciness = 0.1f;
    // The rim's radius: the flight keeps the whole drawn ball on screen.
    root.AddComponent<Ball>().ShownRadius = GameTemplates::kBallRadius * kRimScale;
    auto& look = root.CreateChild("Mesh");
    look.GetTransform().SetLocalScale(glm::vec3(GameTemplates::kBallRadius * 2.0f));
    // Every ball shares one sphere, so the renderer draws each colour's balls in one call.
    look.AddComponent<engine::MeshFilter>().sharedMesh = engine::Primitives::Sphere();
    look.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    // On the camera's side of the ball, hidden unless the player wants symbols.
    auto& mark = root.CreateChild("Symbol");
    mark.GetTransform().SetLocalPosition({0.0f, 0.0f, -GameTemplates::kBallRadius * 1.05f});
    auto& sprite = mark.AddComponent<engine::SpriteRenderer>();
    sprite.size = glm::vec2(GameTemplates::kBallRadius * 1.2f);
    sprite.SetEnabled(false);
    auto& upright = mark.AddComponent<RotationResetter>();
    upright.SetEnabled(false);
    auto& symbol = mark.AddComponent<BallSymbol>();
    symbol.CurSpriteRenderer = &sprite;
    symbol.Upright = &upright;
    for (const BallLook& ballLook : BallPalette::Looks()) {
        symbol.Symbols.emplace_back(ballLook.symbol);
        symbol.Scales.push_back(ballLook.symbolScale);
    }
    // A thin dark rim just outside the ball's outline, behind it: it edges the ball on the
    // light track faces, where no ball colour stands out by itself. Made after the symbol,
    // whose sprite stays the ball's first.
    engine::SpriteRenderer::AddChild(root, "Rim", "ball-rim", glm::vec2(GameTemplates::kBallRadius * 2.0f * kRimScale),
                                     GameTemplates::kBallRadius * 0.2f);
}

void BuildTile(engine::GameObject& root) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "tile";
    // As big as the tiles' spacing allows, with a sliver between neighbours.
    sprite.size = glm::vec2(BallsSpawner::EntryWidth - 0.02f);
    root.AddComponent<BallsSpawnerEntry>().CurSpriteRenderer = &sprite;
}

// A slot is a dark well in the tray's body; it pulses with the ball landing in it.
void BuildSlot(engine::GameObject& root) {
    auto& look = root.AddComponent<engine::SpriteRenderer>();
    look.sprite = "slot";
    look.size = glm::vec2(TrayFrame::kWellSize);
    root.AddComponent<PlayerHandSlot>();
}

// A pull ring with a darker edge, a little in front of the bar it ends.
void BuildPinGrip(engine::GameObject& root) {
    constexpr float kRing = 0.55f;
    engine::SpriteRenderer::AddChild(root, "Ring", "pin-grip", glm::vec2(kRing), -0.02f);
    engine::SpriteRenderer::AddChild(root, "Edge", "pin-grip-edge", glm::vec2(kRing * 1.12f), -0.01f);
}

void BuildBurst(engine::GameObject& root, int count, float lifetime) {
    auto& burst = root.AddComponent<engine::ParticleSystem>();
    burst.burstCount = count;
    burst.stopAction = engine::ParticleSystem::StopAction::Destroy;
    burst.startLifetime = lifetime;
    auto& sparks = root.CreateChild("Sparks").AddComponent<engine::ParticleSystem>();
    sparks.burstCount = count / 2;
    sparks.startLifetime = lifetime * 0.6f;
}

engine::MaterialPtr Look(const char* name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(name, engine::ShaderKind::Lit);
    material->SetColor(color);
    return material;
}

// A matte look: flat faces under the light get no glint, so no track looks paler than another
// for where it lies on the screen.
engine::MaterialPtr MatteLook(const char* name, const engine::Color& color) {
    engine::MaterialPtr material = Look(name, color);
    material->SetColor("_SpecColor", GameStyle::kMatteSpecular);
    return material;
}

}  // namespace

GameTemplates::GameTemplates() {
    // Pale tracks with sand walls on a darker rim, so they read as solid and the balls' colours
    // stand out on them.
    trackMaterial = MatteLook("Track", GameStyle::kTrackFace);
    trackUndersideMaterial = MatteLook("TrackUnderside", GameStyle::kTrackUnderside);
    trackRimMaterial = MatteLook("TrackRim", GameStyle::kTrackRim);
    pinMaterial = Look("Pin", GameStyle::kPinBar);
    for (const BallLook& look : BallPalette::Looks()) {
        auto material = std::make_shared<engine::Material>("Ball", engine::ShaderKind::Lit);
        material->SetColor(look.color);
        ballMaterials.push_back(material);
        ballColors.push_back(look.color);
        goalIcons.push_back(std::make_unique<engine::Template>("GoalCollectImg"));
        GoalInterface::BuildIconTemplate(goalIcons.back()->Root(), look.color);
    }
    BuildBall(ball.Root(), ballMaterials.front());
    BuildTile(dropperTile.Root());
    BuildBurst(ballExplosion.Root(), 16, 0.4f);
    BuildBurst(splash.Root(), 24, 0.6f);
    BuildSlot(traySlot.Root());
    BuildBurst(pinRemoval.Root(), 12, 0.3f);
    BuildPinGrip(pinGrip.Root());
    SceneInterface::BuildSettingsPopUp(settingsPopUp.Root());
}

std::vector<engine::Template*> GameTemplates::GoalIconTemplates() const {
    std::vector<engine::Template*> templates;
    for (const auto& icon : goalIcons) templates.push_back(icon.get());
    return templates;
}

}  // namespace tavimo
