#include "Scripts/Game/LevelSetup/Level.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Pin/Pin.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"

namespace tavimo {
namespace {

template <class T>
std::vector<engine::Ref<T>> RefsUnder(const engine::GameObject& root) {
    std::vector<engine::Ref<T>> refs;
    for (T* found : root.GetComponentsInChildren<T>(false)) refs.emplace_back(found);
    return refs;
}

}  // namespace

void Level::SetUp() {
    const float trayY = PlayerHand::Instance().GetTransform().GetPosition().y;
    ExitYPos = trayY + 3.0f;
    StopYPos = trayY + 2.0f;
    BallSpawners = RefsUnder<BallsSpawner>(GetGameObject());
    // A level authored without seeds keeps the default seed rather than reading past the list.
    if (!RandomSeeds.empty())
        CurRandSeed = RandomSeeds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(RandomSeeds.size())))];
    AllPins = RefsUnder<Pin>(GetGameObject());
}

void Level::Update() {
    // The rest test is heard by pins alone: a board without them need not read its balls.
    if (AllPins.empty()) return;
    const bool allBallsStopped = restTest_.AllStopped(GetGameObject());
    // A pin may leave the list while it updates; walking a snapshot keeps every other pin's turn.
    pinsToUpdate_ = AllPins;
    for (const engine::Ref<Pin>& pin : pinsToUpdate_)
        if (Pin* p = pin.Get()) p->UpdateLogic(allBallsStopped);
}

bool Level::AreAllBallsStopped() {
    for (const engine::Ref<Ball>& ref : BallsManager::Instance().GetBalls()) {
        const Ball* ball = ref.Get();
        if (!ball || ball->GetIsKinematic()) continue;
        const engine::Rigidbody2D* body = ball->GetCurRb();
        if (body && glm::length(body->GetVelocity()) >= Constants::BallVelocityThreshold) return false;
    }
    return true;
}

void Level::DestroyPin(Pin* pin) {
    const auto found = std::find(AllPins.begin(), AllPins.end(), engine::Ref<Pin>(pin));
    if (!pin || found == AllPins.end()) return;
    AllPins.erase(found);
    engine::Destroy(pin->GetGameObject());
}

std::vector<std::int32_t> Level::ProvenSeeds() const {
    std::vector<std::int32_t> seeds = RandomSeeds;
    seeds.insert(seeds.end(), ProvenDealSeeds.begin(), ProvenDealSeeds.end());
    return seeds;
}

}  // namespace tavimo
