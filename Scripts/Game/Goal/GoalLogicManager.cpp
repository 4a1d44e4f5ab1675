/*
 * Draws a level's goal from its index and counts collected balls against it. Each entry has two
 * counts: RemainingCt drops at once and decides what is still wanted and when the goal is cleared,
 * while DisplayCt follows in a coroutine timed to the icons. StartNewGame has to run before
 * collections can count, since without a goal no entry is found. Listeners learn of a new goal,
 * the coming change and the lowered count through signals.
 */
#include "Scripts/Game/Goal/GoalLogicManager.h"

#include <algorithm>
#include <utility>

#include "Scripts/Framework/HapticFeedbackManager.h"
#include "Scripts/Framework/UtilsScenix.h"
#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

namespace tavimo {

void GoalLogicManager::StartNewGame() {
    IsGoalCleared = false;
    // The level index must already be set, as the goal is drawn from it.
    CurGoalMeta = CalcGoal(LocalDataManager::Instance().CurLevelIdx);
    OnGoalMetaInit.Emit(*CurGoalMeta);
}

std::shared_ptr<GoalMeta> GoalLogicManager::CalcGoal(std::int32_t lvlIdx) { return CalcProceduralGoal(lvlIdx, {}); }

std::int32_t GoalLogicManager::CalcCurGoalMaxPlantCt() const {
    // Index 0 offers one type and index 1 two, up to the cap. Tutorial indices -3 to -1 give -2 to
    // 0, hence no types.
    return std::min(LocalDataManager::Instance().CurLevelIdx + 1, Constants::PlantTypeMaxCt);
}

// The draws are seeded by the level index and made in a fixed order (shuffle, number of
// types, then one count per type), so a level always asks for the same goal.
std::shared_ptr<GoalMeta> GoalLogicManager::CalcProceduralGoal(std::int32_t lvlIdx,
                                                               std::vector<GoalMeta::EntryPtr> entries) {
    engine::Random::InitState(lvlIdx);
    const std::int32_t n = CalcCurGoalMaxPlantCt();
    std::vector<std::int32_t> types = ShuffledTypes(n);
    // The upper end of Range is exclusive, so n = 3 draws 1 to 3 types. Entries passed in count
    // towards that number.
    const std::int32_t k = engine::Random::Range(1, n + 1) - static_cast<std::int32_t>(entries.size());
    std::int32_t min = 0;
    std::int32_t max = 0;
    CountRangeFor(k, min, max);
    // Tutorial indices leave no types to draw from: the goal then stays empty.
    for (std::int32_t i = 0; i < k && !types.empty(); ++i) {
        // A single type asks for 8 to 10 balls, as max itself is not drawn.
        const std::int32_t count = std::max(1, engine::Random::Range(min, max));
        entries.push_back(std::make_shared<GoalMetaEntry>(types.front(), count));
        // A used type is removed, which keeps the types of a goal distinct.
        types.erase(types.begin());
    }
    // Later draws must not repeat per level.
    engine::Random::InitState(engine::Clock::TickSeed());
    return std::make_shared<GoalMeta>(std::move(entries));
}

std::vector<std::int32_t> GoalLogicManager::ShuffledTypes(std::int32_t n) {
    std::vector<std::int32_t> types;
    for (std::int32_t t = 0; t < n; ++t) types.push_back(t);
    UtilsScenix::Shuffle(types);
    return types;
}

// The more types a goal holds, the fewer balls of each.
void GoalLogicManager::CountRangeFor(std::int32_t k, std::int32_t& min, std::int32_t& max) {
    // A k of zero or less also takes the default range, but the drawing loop then does not run.
    switch (k) {
        case 1: min = 8, max = 11; break;
        case 2: min = 7, max = 10; break;
        case 3: min = 6, max = 9; break;
        case 4: min = 5, max = 9; break;
        default: min = 4, max = 8; break;
    }
}

GoalMeta::EntryPtr GoalLogicManager::FindEntry(std::int32_t blockType) const {
    if (!CurGoalMeta) return nullptr;
    for (const auto& entry : CurGoalMeta->Entries)
        if (entry->BlockType == blockType) return entry;
    return nullptr;
}

bool GoalLogicManager::OnCollectBlockType(std::int32_t blockType, std::int32_t ct, const glm::vec3& fromPos) {
    const GoalMeta::EntryPtr entry = FindEntry(blockType);
    // Balls of a type the goal lacks, or has enough of, are not counted, and false tells the
    // caller so.
    if (!entry || entry->RemainingCt <= 0) return false;
    LaunchIcons(blockType, ct, fromPos);
    // With 2 still wanted, collecting 3 leaves 0, though icons were asked for all 3.
    entry->RemainingCt = std::max(0, entry->RemainingCt - ct);
    StartCoroutine(ReduceDisplayCtAfterDelay(entry, ct));
    return true;
}

void GoalLogicManager::LaunchIcons(std::int32_t blockType, std::int32_t ct, const glm::vec3& fromPos) {
    // A type without a pool still counts towards the goal; it just sends no icons.
    if (blockType < 0 || blockType >= static_cast<std::int32_t>(GoalCollectEfxMgrs.size())) return;
    if (auto* pool = GoalCollectEfxMgrs[static_cast<std::size_t>(blockType)].Get())
        pool->TriggerStarsCollectEfx(ct, fromPos, 1.0f, 0.0f, true);
}

// The shown count drops just after the first icon has reached the goal image.
engine::Routine GoalLogicManager::ReduceDisplayCtAfterDelay(GoalMeta::EntryPtr entry, std::int32_t ct) {
    // The first icon flies for 0.7 seconds without delay: the effect event comes at 0.5 and the
    // count drops at 0.8.
    co_await engine::WaitForSeconds{0.5f};
    if (CurGoalMeta) OnGoalTriggerEfx.Emit(*CurGoalMeta, entry->BlockType);
    co_await engine::WaitForSeconds{0.3f};
    const std::int32_t old = entry->DisplayCt;
    entry->DisplayCt = std::max(0, old - ct);
    // True only for the step that brings the count to zero. Going from 3 to 0 plays the sound,
    // while an overlapping collection that finds 0 stays silent.
    if (old > 0 && old - ct <= 0) {
        AudioManager::Instance().PlayTargetCleared();
        HapticFeedbackManager::PlayHaptic_Selection();
    }
    if (CurGoalMeta) OnGoalMetaChanged.Emit(*CurGoalMeta, entry->BlockType);
}

bool GoalLogicManager::HasGoalType(std::int32_t blockType) const {
    const GoalMeta::EntryPtr entry = FindEntry(blockType);
    return entry && entry->RemainingCt > 0;
}

// A type is drawn with a chance proportional to the balls of it still wanted.
std::int32_t GoalLogicManager::CalcRandGoalBlockType() const {
    std::vector<std::int32_t> pool;
    if (CurGoalMeta)
        for (const auto& entry : CurGoalMeta->Entries)
            if (entry->BlockType < Constants::PlantTypeMaxCt)
                pool.insert(pool.end(), static_cast<std::size_t>(std::max(0, entry->RemainingCt)), entry->BlockType);
    // With 6 balls of one type and 2 of another left, the pool holds 8 items and the first type
    // comes up three times in four. Nothing left gives -1.
    if (pool.empty()) return -1;
    return pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

bool GoalLogicManager::CheckIfGoalCleared() {
    if (IsGoalCleared) return true;
    if (!CurGoalMeta) return false;
    const bool anyLeft = std::any_of(CurGoalMeta->Entries.begin(), CurGoalMeta->Entries.end(),
                                     [](const auto& e) { return e->RemainingCt > 0; });
    // An empty goal has nothing left and so counts as cleared on the first check. The flag then
    // holds until StartNewGame.
    if (!anyLeft) IsGoalCleared = true;
    return IsGoalCleared;
}

bool GoalLogicManager::HasActiveEfxs() const {
    // Icons that have landed but are not yet taken back still count as active.
    return std::any_of(GoalCollectEfxMgrs.begin(), GoalCollectEfxMgrs.end(),
                       [](const auto& pool) { return pool && pool->HasActiveEfxs(); });
}

}  // namespace tavimo
