#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

namespace tavimo {

class BallsSpawnerEntry;

// A ball dropper: a queue of ball types released in batches, with a preview row of tiles
// showing the next batch and a label with the releases left.
class BallsSpawner : public engine::Behaviour {
public:
    bool SpawnOnStart = false;
    std::int32_t NoOfSpawns = 1;
    std::int32_t SpawnBallCt = 2;
    engine::Ref<engine::GameObject> ContainerGo;
    engine::Ref<engine::GameObject> BallSpawnerEntryPrefab;  // a template's root
    engine::Ref<engine::TextMesh> RemainingText;
    engine::Ref<engine::GameObject> BgCenterGo;
    engine::Ref<engine::GameObject> BgLeftGo;
    engine::Ref<engine::GameObject> BgRightGo;
    std::int32_t RemainingSpawnCt = 0;
    std::vector<std::int32_t> RemainingBallTypes;
    std::vector<engine::Ref<BallsSpawnerEntry>> BallsSpawnerEntries;

    static constexpr float EntryWidth = 0.35f;

    void SetUp(std::vector<std::int32_t> ballTypes);
    void SpawnBalls();
    bool HasPendingSpawns() const { return RemainingSpawnCt > 0; }
    void UpdateVisuals();

private:
    engine::Routine SpawnAfterDelay();
    std::int32_t ReleasesInQueue() const;
    void LayOutBar();
    void CreateTiles();
    glm::vec3 TileLocalPosition(std::int32_t index) const;
};

}  // namespace tavimo
