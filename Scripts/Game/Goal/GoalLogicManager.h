#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Goal/GoalCollectEfxManager.h"
#include "Scripts/Game/Goal/GoalMeta.h"
#include "engine/core/Signal.h"
#include "engine/loop/Routine.h"

namespace tavimo {

// A level goal: a few ball types with counts still to collect. Draws the goal for a level
// index, counts collections against it, sends the flying icons, lowers the shown counts
// once they have arrived, and tells the panel through three events.
class GoalLogicManager : public QuelmSingleton<GoalLogicManager> {
public:
    using OnGoalMetaInitDelegate = engine::Signal<GoalMeta&>;
    using OnGoalMetaChangedDelegate = engine::Signal<GoalMeta&, std::int32_t>;
    using OnGoalTriggerEfxDelegate = engine::Signal<GoalMeta&, std::int32_t>;

    // One icon pool per ball type, indexed by ball type.
    std::vector<engine::Ref<GoalCollectEfxManager>> GoalCollectEfxMgrs;
    std::shared_ptr<GoalMeta> CurGoalMeta;
    OnGoalMetaInitDelegate OnGoalMetaInit;        // a goal has been drawn
    OnGoalMetaChangedDelegate OnGoalMetaChanged;  // a shown count has been lowered
    OnGoalTriggerEfxDelegate OnGoalTriggerEfx;    // halfway through the display delay
    bool IsGoalCleared = false;

    void StartNewGame();
    std::shared_ptr<GoalMeta> CalcGoal(std::int32_t lvlIdx);
    std::int32_t CalcCurGoalMaxPlantCt() const;
    std::shared_ptr<GoalMeta> CalcProceduralGoal(std::int32_t lvlIdx, std::vector<GoalMeta::EntryPtr> entries);

    bool OnCollectBlockType(std::int32_t blockType, std::int32_t ct, const glm::vec3& fromPos);
    bool HasGoalType(std::int32_t blockType) const;
    std::int32_t CalcRandGoalBlockType() const;
    bool CheckIfGoalCleared();
    bool HasActiveEfxs() const;

private:
    static std::vector<std::int32_t> ShuffledTypes(std::int32_t n);
    static void CountRangeFor(std::int32_t k, std::int32_t& min, std::int32_t& max);
    GoalMeta::EntryPtr FindEntry(std::int32_t blockType) const;
    void LaunchIcons(std::int32_t blockType, std::int32_t ct, const glm::vec3& fromPos);
    engine::Routine ReduceDisplayCtAfterDelay(GoalMeta::EntryPtr entry, std::int32_t ct);
};

}  // namespace tavimo
