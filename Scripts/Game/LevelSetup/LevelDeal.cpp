#include "Scripts/Game/LevelSetup/LevelDeal.h"

#include <algorithm>

#include "Scripts/Framework/UtilsScenix.h"
#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelBallTally.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"

namespace tavimo {
namespace {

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

LevelDeal LevelDeal::Of(const Level& level) {
    LevelDeal deal;
    for (const Ball* ball : level.GetGameObject().GetComponentsInChildren<Ball>(false)) deal.PlacedTypes.push_back(ball->BallType);
    for (const BallsSpawner* spawner : level.GetGameObject().GetComponentsInChildren<BallsSpawner>(false))
        deal.Capacities.push_back(LevelBallTally::Capacity(*spawner));
    deal.FillUpTypes = level.CurBallTypes;
    return deal;
}

LevelDeal LevelDeal::Of(const LevelData& level) {
    LevelDeal deal;
    for (const PlacedBallData& ball : level.balls) deal.PlacedTypes.push_back(ball.type);
    for (const DropperData& dropper : level.droppers)
        deal.Capacities.push_back(std::max<std::int64_t>(0, std::int64_t{dropper.releases} * dropper.ballsPerRelease));
    deal.FillUpTypes = level.settings.ballTypes;
    return deal;
}

LevelDeal::Queues LevelDeal::Deal() const {
    const std::int32_t c = Constants::CollectBallCt;
    Queues queues;
    if (c <= 0) return queues;
    LevelBallTally tally;
    for (const std::int32_t type : PlacedTypes) tally.AddPlaced(type);
    for (const std::int64_t capacity : Capacities) tally.Total += capacity;
    FillUp(tally, FillUpTypes);

    std::vector<std::int32_t> types;
    for (const LevelBallTally::TypeTriples& t : tally.Types)
        if (t.Triples > 0) types.insert(types.end(), static_cast<size_t>(c) * static_cast<size_t>(t.Triples), t.Type);
    for (const std::int32_t placed : PlacedTypes) {
        const auto found = std::find(types.begin(), types.end(), placed);
        if (found != types.end()) types.erase(found);
    }
    UtilsScenix::Shuffle(types);

    // A list that runs short (the level breaks the multiple-of-three rule) gives the last
    // droppers what is left, down to nothing; the dropper counts its releases from that.
    size_t next = 0;
    for (const std::int64_t capacity : Capacities) {
        const size_t take = std::min(static_cast<size_t>(capacity), types.size() - next);
        const auto from = types.begin() + static_cast<std::ptrdiff_t>(next);
        queues.emplace_back(from, from + static_cast<std::ptrdiff_t>(take));
        next += take;
    }
    return queues;
}

LevelDeal::Queues LevelDeal::DealWithSeed(std::int32_t seed) const {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(seed);
    Queues queues = Deal();
    engine::Random::SetState(saved);
    return queues;
}

bool LevelDeal::DependsOnSeed() const {
    // Two seeds far apart in the generator's sequence dealing alike on every dropper is what
    // a level with nothing to draw shows; the shipped levels that draw differ at once.
    const Queues first = DealWithSeed(0);
    for (const std::int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8})
        if (DealWithSeed(seed) != first) return true;
    return false;
}

std::optional<std::int32_t> LevelDeal::ProvenSeedFor(std::int32_t seed, const std::vector<std::int32_t>& proven) const {
    const Queues board = DealWithSeed(seed);
    for (const std::int32_t candidate : proven)
        if (candidate == seed || DealWithSeed(candidate) == board) return candidate;
    return std::nullopt;
}

}  // namespace tavimo
