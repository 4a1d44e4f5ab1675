/*
 * Releases a queue of ball types from the front in batches, each batch forming one new group.
 * SetUp has to run first, as it fixes the release count and builds the tiles. Those tiles show the
 * colours of the next batch, and their local positions are also where its balls appear. After each
 * release the preview is redrawn from what is left, and the container is hidden once the queue or
 * the count runs out.
 */
#include "Scripts/Game/Ball/BallsSpawner.h"

#include <algorithm>
#include <string>

#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BallsSpawnerEntry.h"
#include "engine/core/Instantiate.h"

namespace tavimo {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Centres of the tile row, symmetric about the holder's origin.
float TileX(std::int32_t spawnBallCt, std::int32_t i) {
    // Three tiles start at 0.35 * -2 * 0.5 = -0.35, which puts the centres at -0.35, 0 and 0.35; a
    // single tile sits at 0.
    return BallsSpawner::EntryWidth * static_cast<float>(1 - spawnBallCt) * 0.5f + BallsSpawner::EntryWidth * static_cast<float>(i);
}

}  // namespace

void BallsSpawner::SetUp(std::vector<std::int32_t> ballTypes) {
    SetShown(ContainerGo, true);
    RemainingBallTypes = std::move(ballTypes);
    // With NoOfSpawns at 5 but only 3 releases queued the count is 3, so it cannot outlast the
    // queue.
    RemainingSpawnCt = std::min(NoOfSpawns, ReleasesInQueue());
    LayOutBar();
    CreateTiles();
    UpdateVisuals();
    if (SpawnOnStart) StartCoroutine(SpawnAfterDelay());
}

std::int32_t BallsSpawner::ReleasesInQueue() const {
    // A queue dealt short still empties, so that the level can be won; the last release may
    // then carry fewer balls.
    if (SpawnBallCt <= 0) return 0;
    const auto queued = static_cast<std::int32_t>(RemainingBallTypes.size());
    // Rounds up: 7 queued at 3 a release give (7 + 2) / 3 = 3, the last with one ball.
    return (queued + SpawnBallCt - 1) / SpawnBallCt;
}

void BallsSpawner::LayOutBar() {
    // Measured between the outer tiles' centres: three tiles give 0.7, so the end pieces go to
    // -0.35 and 0.35.
    const float w = EntryWidth * static_cast<float>(SpawnBallCt - 1);
    if (BgCenterGo) BgCenterGo->GetTransform().SetLocalScale({w, 1.0f, 1.0f});
    if (BgLeftGo) BgLeftGo->GetTransform().SetLocalPosition({-w / 2.0f, 0.0f, BgLeftGo->GetTransform().GetLocalPosition().z});
    if (BgRightGo) BgRightGo->GetTransform().SetLocalPosition({w / 2.0f, 0.0f, BgRightGo->GetTransform().GetLocalPosition().z});
}

void BallsSpawner::CreateTiles() {
    engine::GameObject* prefab = BallSpawnerEntryPrefab.Get();
    engine::GameObject* holder = ContainerGo.Get();
    if (!prefab || !holder) return;
    for (std::int32_t i = 0; i < SpawnBallCt; ++i) {
        engine::GameObject& tile = engine::Instantiate(*prefab, &holder->GetTransform());
        tile.GetTransform().SetLocalPosition({TileX(SpawnBallCt, i), 0.0f, 0.0f});
        // The list index is the tile's place in the batch, by which UpdateVisuals and
        // TileLocalPosition look it up.
        BallsSpawnerEntries.emplace_back(tile.GetComponent<BallsSpawnerEntry>());
    }
}

void BallsSpawner::UpdateVisuals() {
    if (RemainingBallTypes.empty() || RemainingSpawnCt <= 0) {
        SetShown(ContainerGo, false);
        return;
    }
    if (RemainingText) RemainingText->text = std::to_string(RemainingSpawnCt);
    const BallsManager& balls = BallsManager::Instance();
    for (std::int32_t i = 0; i < SpawnBallCt && static_cast<size_t>(i) < BallsSpawnerEntries.size(); ++i) {
        BallsSpawnerEntry* entry = BallsSpawnerEntries[static_cast<size_t>(i)].Get();
        if (!entry) continue;
        // Only a short last release lacks entries; its empty tiles go out of the preview.
        const bool queued = static_cast<size_t>(i) < RemainingBallTypes.size();
        entry->GetGameObject().SetActive(queued);
        if (queued) entry->ApplyCol(balls.GetColForBallType(RemainingBallTypes[static_cast<size_t>(i)]));
    }
}

void BallsSpawner::SpawnBalls() {
    if (RemainingBallTypes.empty() || RemainingSpawnCt <= 0) return;
    RemainingSpawnCt -= 1;
    BallsGroup* group = BallsGroupsManager::Instance().SpawnNewBallsGroup(true);
    // The clamp matters because a negative count cast to size_t would become a huge reservation.
    group->Balls.reserve(static_cast<std::size_t>(std::max(SpawnBallCt, 0)));
    const glm::vec3 origin = GetTransform().GetPosition();
    for (std::int32_t index = 0; index < SpawnBallCt && !RemainingBallTypes.empty(); ++index) {
        // The tile's offset is added as is: the holder sits at the dropper's origin, unturned.
        const glm::vec3 position = origin + TileLocalPosition(index);
        const std::int32_t type = RemainingBallTypes.front();
        // Taking from the front leaves the next batch starting at index 0, where UpdateVisuals
        // reads it.
        RemainingBallTypes.erase(RemainingBallTypes.begin());
        BallsManager::Instance().SpawnRandBall(group, index, type, position);
    }
    UpdateVisuals();
}

glm::vec3 BallsSpawner::TileLocalPosition(std::int32_t index) const {
    const auto i = static_cast<size_t>(index);
    if (i < BallsSpawnerEntries.size())
        if (const BallsSpawnerEntry* entry = BallsSpawnerEntries[i].Get()) return entry->GetTransform().GetLocalPosition();
    // With no tile at this index, the ball goes where CreateTiles would have put one.
    return {TileX(SpawnBallCt, index), 0.0f, 0.0f};
}

engine::Routine BallsSpawner::SpawnAfterDelay() {
    co_await engine::WaitForSeconds{0.05f};
    SpawnBalls();
}

}  // namespace tavimo
