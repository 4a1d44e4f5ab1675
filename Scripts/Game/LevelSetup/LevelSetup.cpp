#include "Scripts/Game/LevelSetup/LevelSetup.h"

#include <algorithm>

#include "Scripts/Framework/UtilsScenix.h"
#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelBallTally.h"
#include "Scripts/Game/Pin/Pin.h"
#include "engine/core/Instantiate.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

namespace tavimo {
namespace {

const engine::GameObject* TemplateAt(const std::vector<engine::Ref<engine::GameObject>>& prefabs, std::int32_t index) {
    if (prefabs.empty() || index < 0) return nullptr;
    return prefabs[static_cast<size_t>(index) % prefabs.size()].Get();
}

// Step 5 of the deal: one draw per missing triple. Without fill-up types there is nothing to
// draw from, so the level is dealt short instead of reading past the list.
void FillUp(LevelBallTally& tally, const std::vector<std::int32_t>& fillUpTypes) {
    if (fillUpTypes.empty()) return;
    const int typeCt = static_cast<int>(fillUpTypes.size());
    const std::int64_t missing = tally.MissingTriples();
    for (std::int64_t i = 0; i < missing; ++i)
        tally.AddTriple(fillUpTypes[static_cast<size_t>(engine::Random::Range(0, typeCt))]);
}

}  // namespace

void LevelSetup::Setup(std::int32_t retryCt) {
    ExtraSpotCt = retryCt;
    if (Level* old = CurLvl.Get()) engine::Destroy(old->GetGameObject());
    CurLvl.Reset();
    curTemplateName_.clear();

    const engine::GameObject* chosen = ChooseTemplate();
    if (chosen && TemplateFor) chosen = TemplateFor(*chosen);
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

    engine::Random::InitState(IsFirstTimeLvl ? level->CurRandSeed : LocalDataManager::Instance().CurLevelIdx);
    DealBallTypes();
    // Play after the set-up must not repeat from level to level.
    engine::Random::InitState(engine::Clock::TickSeed());
}

const engine::GameObject* LevelSetup::ChooseTemplate() {
    const LocalDataManager& data = LocalDataManager::Instance();
    const std::int32_t i = data.CurLevelIdx;
    if (i < 0) return TemplateAt(TutorialLevelPrefabs, data.CurTutorialLevelIdx);
    if (LevelPrefabs.empty()) return nullptr;
    const auto k = static_cast<std::int32_t>(static_cast<size_t>(i) % LevelPrefabs.size());
    IsFirstTimeLvl = (i == k);
    return TemplateAt(LevelPrefabs, k);
}

void LevelSetup::DealBallTypes() {
    Level* level = CurLvl.Get();
    const std::int32_t c = Constants::CollectBallCt;
    if (!level || c <= 0) return;
    const std::vector<Ball*> balls = level->GetGameObject().GetComponentsInChildren<Ball>(false);
    const std::vector<BallsSpawner*> spawners = level->GetGameObject().GetComponentsInChildren<BallsSpawner>(false);

    LevelBallTally tally = LevelBallTally::Of(balls, spawners);
    FillUp(tally, level->CurBallTypes);

    std::vector<std::int32_t> types;
    for (const LevelBallTally::TypeTriples& t : tally.Types)
        if (t.Triples > 0) types.insert(types.end(), static_cast<size_t>(c) * static_cast<size_t>(t.Triples), t.Type);
    for (const Ball* ball : balls) {
        const auto found = std::find(types.begin(), types.end(), ball->BallType);
        if (found != types.end()) types.erase(found);
    }
    UtilsScenix::Shuffle(types);

    // A list that runs short (the level breaks the multiple-of-three rule) gives the last
    // droppers what is left, down to nothing; the dropper counts its releases from that.
    size_t next = 0;
    for (BallsSpawner* spawner : spawners) {
        const size_t take = std::min(static_cast<size_t>(LevelBallTally::Capacity(*spawner)), types.size() - next);
        const auto from = types.begin() + static_cast<std::ptrdiff_t>(next);
        spawner->SetUp(std::vector<std::int32_t>(from, from + static_cast<std::ptrdiff_t>(take)));
        next += take;
    }
    BallsManager::Instance().PrepareSpares(static_cast<int>(next));
}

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
    for (Pin* pin : level->GetGameObject().GetComponentsInChildren<Pin>(false)) pin->TriggerPush();
}

}  // namespace tavimo
