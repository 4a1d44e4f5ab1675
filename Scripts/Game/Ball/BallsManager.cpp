#include "Scripts/Game/Ball/BallsManager.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "engine/core/Instantiate.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace tavimo {
namespace {

// Ball types index the palette cyclically; a negative type or an empty palette has no entry.
template <class T>
const T* PaletteEntry(const std::vector<T>& palette, std::int32_t ballType) {
    if (palette.empty() || ballType < 0) return nullptr;
    return &palette[static_cast<std::size_t>(ballType) % palette.size()];
}

BallsGroup* FirstGroupListing(const std::vector<BallsGroup*>& groups, const Ball* ball) {
    for (BallsGroup* group : groups)
        if (group->Contains(ball)) return group;
    return nullptr;
}

engine::Color BallColor(const Ball& ball) {
    const engine::MeshRenderer* renderer = ball.GetFirstMeshRenderer();
    const engine::MaterialPtr material = renderer ? renderer->GetSharedMaterial() : nullptr;
    return material ? material->GetColor("_Color") : engine::Color::White();
}

}  // namespace

void BallsManager::SetUp() {
    for (const engine::Ref<Ball>& ball : Balls)
        if (Ball* b = ball.Get()) engine::Destroy(b->GetGameObject());
    Balls.clear();
    ++listChanges_;

    std::vector<BallsGroup*> groups;
    std::vector<Ball*> balls;
    if (Level* level = LevelSetup::Instance().GetCurLvl()) {
        level->GetGameObject().GetComponentsInChildren<BallsGroup>(false, groups);
        level->GetGameObject().GetComponentsInChildren<Ball>(false, balls);
    }
    BallsGroupsManager::Instance().SetUp(groups);
    for (Ball* ball : balls) {
        ball->SetUp(FirstGroupListing(groups, ball));
        Balls.emplace_back(ball);
    }
    PrepareGroupSpares();
}

// Every ball the level holds or its droppers will release may need a group of its own.
void BallsManager::PrepareGroupSpares() { BallsGroupsManager::Instance().PrepareSpares(GetBallsCt() + GetSpareCt()); }

void BallsManager::SpawnRandBall(BallsGroup* ballsGroup, int ballIndex, std::int32_t ballType,
                                 const glm::vec3& spawnPos) {
    engine::GameObject* prefab = BallPrefab.Get();
    if (!prefab) return;
    const engine::MaterialPtr material = GetMatForBallType(ballType);
    Ball* ball = MakeBall(*prefab, spawnPos).GetComponent<Ball>();
    if (!ball) return;
    ball->SetUp(ballsGroup, ballIndex, ballType, material);
    if (ballsGroup) ballsGroup->Balls.emplace_back(ball);
    Balls.emplace_back(ball);
    ++listChanges_;
}

// A spare goes through the steps of Instantiate in the same order: placed, then switched on.
engine::GameObject& BallsManager::MakeBall(engine::GameObject& prefab, const glm::vec3& spawnPos) {
    const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
    engine::GameObject* spare = spares_.Take(prefab);
    if (!spare) return engine::Instantiate(prefab, spawnPos, noRotation, &GetTransform());
    spare->GetTransform().SetPositionAndRotation(spawnPos, noRotation);
    spare->SetActive(true);
    return *spare;
}

void BallsManager::PrepareSpares(int count) {
    engine::GameObject* prefab = BallPrefab.Get();
    if (!prefab) return;
    spares_.Prepare(*prefab, GetTransform(), count);
    const int spares = spares_.Count(prefab);
    Balls.reserve(Balls.size() + static_cast<std::size_t>(spares));
    // A ball carries one body and one collider (see the ball template).
    if (engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::Current()) world->Reserve(spares, spares);
    PrepareGroupSpares();
}

void BallsManager::DestroyAndRemoveBall(Ball* ball) {
    if (!ball) return;
    engine::Destroy(ball->GetGameObject());
    const auto found = std::find_if(Balls.begin(), Balls.end(), [ball](const engine::Ref<Ball>& b) { return b == ball; });
    if (found == Balls.end()) return;
    Balls.erase(found);
    ++listChanges_;
}

engine::MaterialPtr BallsManager::GetMatForBallType(std::int32_t ballType) const {
    const engine::MaterialPtr* material = PaletteEntry(BallMats, ballType);
    return material ? *material : nullptr;
}

engine::Color BallsManager::GetColForBallType(std::int32_t ballType) const {
    const engine::Color* color = PaletteEntry(BallCols, ballType);
    return color ? *color : engine::Color::White();
}

// Balls reach the tray by group through the exit collector; this queues one ball alone.
void BallsManager::TryMoveToPlayerHand(Ball* ballToMove) { PlayerHand::Instance().PrepareToAddToHand(ballToMove); }

void BallsManager::OnLevelFail() {
    std::vector<Ball*> waiting;
    for (const engine::Ref<Ball>& ball : Balls)
        if (Ball* b = ball.Get(); b && b->GetCurBallState() == BallState::WaitForMoveToHand) waiting.push_back(b);

    for (Ball* ball : waiting) {
        PlaySplash(*ball);
        DestroyAndRemoveBall(ball);  // takes it out of the registry too
    }
}

// A splash in the ball's colour where it stood; both particle systems of the effect (its
// own and its first child's) take the colour.
void BallsManager::PlaySplash(const Ball& ball) {
    if (SplashEffects.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(SplashEffects.size()));
    const engine::GameObject* effect = SplashEffects[static_cast<std::size_t>(pick)].Get();
    if (!effect) return;
    engine::GameObject& copy = engine::Instantiate(*effect, ball.GetTransform().GetPosition(),
                                                   engine::Transform::Euler({-90.0f, 0.0f, 0.0f}));
    const engine::Color color = BallColor(ball);
    auto* own = copy.GetComponent<engine::ParticleSystem>();
    if (own) own->startColor = color;
    if (copy.GetChildCount() > 0)
        if (auto* child = copy.GetChild(0).GetComponent<engine::ParticleSystem>()) child->startColor = color;
    if (own) own->Play();
}

}  // namespace tavimo
