#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Framework/QuelmSingleton.h"
#include "engine/core/GameObject.h"

namespace tavimo {

class Level;

// Turns the current level index into a level on the board: picks the template, copies it,
// seeds the generator and deals the ball types so that every type comes in triples.
class LevelSetup : public QuelmSingleton<LevelSetup> {
public:
    std::vector<engine::Ref<engine::GameObject>> TutorialLevelPrefabs;  // templates' roots
    std::vector<engine::Ref<engine::GameObject>> LevelPrefabs;          // templates' roots
    engine::Ref<Level> CurLvl;
    bool IsFirstTimeLvl = false;
    std::int32_t ExtraSpotCt = 0;
    // A designer's chosen seed (--seed): every level is dealt with it, proven or not.
    std::optional<std::int32_t> ForcedSeed;

    void Setup(std::int32_t retryCt);
    Level* GetCurLvl() const { return CurLvl.Get(); }
    std::int32_t GetNumOfPlayerSpots() const;
    bool HasPendingSpawns() const;
    void OnLevelComplete();

    // The deal alone, on the level in place: fills the droppers' queues. Public for tests.
    void DealBallTypes();
    // The name of the template the current level was copied from.
    const std::string& GetCurTemplateName() const { return curTemplateName_; }

private:
    const engine::GameObject* ChooseTemplate();
    std::int32_t ChooseDealSeed(Level& level) const;
    std::string curTemplateName_;
};

}  // namespace tavimo
