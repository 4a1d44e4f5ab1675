#include "Scripts/Game/LevelSetup/LevelSetup.h"

#include <algorithm>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelDeal.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/core/Instantiate.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

namespace tavimo {
namespace {

// An empty list or a negative index gives null. A larger index wraps, so with 3 prefabs index 7
// picks entry 1.
const engine::GameObject* TemplateAt(const std::vector<engine::Ref<engine::GameObject>>& prefabs, std::int32_t index) {
    if (prefabs.empty() || index < 0) return nullptr;
    return prefabs[static_cast<size_t>(index) % prefabs.size()].Get();
}

}  // namespace

void LevelSetup::Setup(std::int32_t retryCt) {
    ExtraSpotCt = retryCt;
    if (Level* old = CurLvl.Get()) engine::Destroy(old->GetGameObject());
    CurLvl.Reset();
    curTemplateName_.clear();

    const engine::GameObject* chosen = ChooseTemplate();
    if (!chosen) return;
    engine::GameObject& copy = engine::Instantiate(*chosen, &GetTransform());
    Level* level = copy.GetComponent<Level>();
    if (!level) {
        engine::Destroy(copy);
        return;
    }
    curTemplateName_ = chosen->GetName();
    CurLvl = level;
    level->SetUp();

    engine::Random::InitState(ChooseDealSeed(*level));
    DealBallTypes();
    // Play after the set-up must not repeat from level to level.
    engine::Random::InitState(engine::Clock::TickSeed());
}

// The seed of the rule (the chosen seed on the first pass, the level index after it) is
// kept wherever the board it deals has a known win; a board no stored script wins is
// never dealt, since a retry deals it again and a player would be stuck there for good.
// The level's first seed then deals its first-pass board instead, which always has one.
std::int32_t LevelSetup::ChooseDealSeed(Level& level) const {
    if (ForcedSeed) {
        level.DealSeed = *ForcedSeed;
        return *ForcedSeed;
    }
    const std::int32_t seed = IsFirstTimeLvl ? level.CurRandSeed : LocalDataManager::Instance().CurLevelIdx;
    if (!level.OnlyProvenDeals) {
        level.DealSeed = seed;
        return seed;
    }
    const std::optional<std::int32_t> proven = LevelDeal::Of(level).ProvenSeedFor(seed, level.ProvenSeeds());
    level.DealSeed = proven ? *proven : (level.RandomSeeds.empty() ? seed : level.RandomSeeds.front());
    return proven ? seed : level.DealSeed;
}

const engine::GameObject* LevelSetup::ChooseTemplate() {
    const LocalDataManager& data = LocalDataManager::Instance();
    const std::int32_t i = data.CurLevelIdx;
    if (i < 0) return TemplateAt(TutorialLevelPrefabs, data.CurTutorialLevelIdx);
    if (LevelPrefabs.empty()) return nullptr;
    // With 10 templates, index 4 gives k = 4 and counts as a first time; index 14 also gives k =
    // 4, but as a repeat.
    const auto k = static_cast<std::int32_t>(static_cast<size_t>(i) % LevelPrefabs.size());
    IsFirstTimeLvl = (i == k);
    return TemplateAt(LevelPrefabs, k);
}

void LevelSetup::DealBallTypes() {
    Level* level = CurLvl.Get();
    if (!level) return;
    const std::vector<BallsSpawner*> spawners = level->GetGameObject().GetComponentsInChildren<BallsSpawner>(false);
    const LevelDeal::Queues queues = LevelDeal::Of(*level).Deal();
    size_t handed = 0;
    for (size_t i = 0; i < spawners.size() && i < queues.size(); ++i) {
        spawners[i]->SetUp(queues[i]);
        handed += queues[i].size();
    }
    BallsManager::Instance().PrepareSpares(static_cast<int>(handed));
}

// The first matching rule wins. The first-time override ignores ExtraSpotCt; otherwise 5 spots and
// a retry count of 2 give 7.
std::int32_t LevelSetup::GetNumOfPlayerSpots() const {
    if (Constants::UseFixedSpotCt) return Constants::FixedSpotCt;
    const Level* level = CurLvl.Get();
    // No level on the board (its template was missing): a tray still needs a size.
    if (!level) return Constants::FixedSpotCt;
    if (IsFirstTimeLvl && level->OverrideFirstTimeSpots) return level->FirstTimeNumOfPlayerSpots;
    return level->NumOfPlayerSpots + ExtraSpotCt;
}

bool LevelSetup::HasPendingSpawns() const {
    const Level* level = CurLvl.Get();
    if (!level) return false;
    return std::any_of(level->BallSpawners.begin(), level->BallSpawners.end(), [](const engine::Ref<BallsSpawner>& s) {
        return s && s->RemainingSpawnCt > 0;
    });
}

void LevelSetup::OnLevelComplete() {
    const Level* level = CurLvl.Get();
    if (!level) return;
    // A pulled pin slides back in, while one already in stays as it is, because SetCurPinState
    // returns on an unchanged state.
    for (Pin* pin : level->GetGameObject().GetComponentsInChildren<Pin>(false)) pin->TriggerPush();
}

}  // namespace tavimo
