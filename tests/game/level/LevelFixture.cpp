/*
 * Builds the scene that level tests play in, and the parts for their hand-made templates. The
 * constructor adds the progress data, LevelSetup, the player's hand and a BallsManager fed from
 * the game templates, and turns the tile into a spawner entry prefab. Tests then create a template
 * root, hang balls and droppers on it, register it with LevelSetup and call Play, which deals with
 * a copy rather than the template itself.
 */
#include "tests/game/level/LevelFixture.h"

#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BallsSpawnerEntry.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace tavimo::test {

LevelFixture::LevelFixture() {
    data = &scene->CreateGameObject("LocalData").AddComponent<LocalDataManager>();
    setup = &scene->CreateGameObject("LevelSetup").AddComponent<LevelSetup>();
    hand = &scene->CreateGameObject("PlayerHand");
    hand->AddComponent<PlayerHand>();
    hand->GetTransform().SetPosition({0.0f, -8.0f, 0.0f});

    BallsManager& balls = scene->CreateGameObject("Balls").AddComponent<BallsManager>();
    balls.BallPrefab = &templates.ball.Root();
    balls.BallMats = templates.ballMaterials;
    balls.BallCols = templates.ballColors;

    // The sprite renderer is added first because the entry needs its address in CurSpriteRenderer.
    auto& sprite = tile.Root().AddComponent<engine::SpriteRenderer>();
    tile.Root().AddComponent<BallsSpawnerEntry>().CurSpriteRenderer = &sprite;
}

engine::GameObject& LevelFixture::NewTemplate(const std::string& name) {
    // Adding at the end of a deque leaves references to its earlier elements valid, so templates
    // made before this one stay where they are. A vector could move them as it grows.
    engine::GameObject& root = levelTemplates.emplace_back(name).Root();
    root.AddComponent<Level>();
    return root;
}

Ball& LevelFixture::AddBall(engine::GameObject& parent, std::int32_t type, const glm::vec3& position) {
    engine::GameObject& go = parent.CreateChild("Ball");
    go.GetTransform().SetLocalPosition(position);
    go.AddComponent<engine::Rigidbody2D>();
    go.AddComponent<engine::CircleCollider2D>().radius = GameTemplates::kBallRadius;
    go.AddComponent<engine::MeshRenderer>();
    Ball& ball = go.AddComponent<Ball>();
    ball.BallType = type;
    return ball;
}

BallsSpawner& LevelFixture::AddDropper(engine::GameObject& parent, std::int32_t noOfSpawns, std::int32_t spawnBallCt,
                                       const glm::vec3& position) {
    engine::GameObject& go = parent.CreateChild("Dropper");
    go.GetTransform().SetLocalPosition(position);
    BallsSpawner& dropper = go.AddComponent<BallsSpawner>();
    dropper.NoOfSpawns = noOfSpawns;
    dropper.SpawnBallCt = spawnBallCt;
    dropper.BallSpawnerEntryPrefab = &tile.Root();
    engine::GameObject& holder = go.CreateChild("Container");
    dropper.ContainerGo = &holder;
    dropper.BgCenterGo = &holder.CreateChild("BgCenter");
    // The braced list is evaluated from left to right, so BgLeft is created before BgRight. Both
    // are looked up again by name below to fill the dropper's fields.
    for (engine::GameObject* cap : {&holder.CreateChild("BgLeft"), &holder.CreateChild("BgRight")})
        cap->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    dropper.BgLeftGo = holder.FindChild("BgLeft");
    dropper.BgRightGo = holder.FindChild("BgRight");
    dropper.RemainingText = &holder.CreateChild("Count").AddComponent<engine::TextMesh>();
    return dropper;
}

void LevelFixture::Play(std::int32_t levelIdx, std::int32_t retryCt) {
    // Setup receives only the retry count, so the level index has to be in the data before it
    // runs.
    data->SetCurLevelIdx(levelIdx);
    setup->Setup(retryCt);
}

}  // namespace tavimo::test
