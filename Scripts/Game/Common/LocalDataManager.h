#pragma once
#include <cstdint>
#include <limits>

#include "Scripts/Framework/QuelmSingleton.h"
#include "engine/ui/Text.h"

namespace tavimo {

// Knows which level the player is on. Tutorial levels are -TutorialCt … -1, regular levels
// 0, 1, 2, … (shown as index + 1). The stored index is where the next launch starts.
class LocalDataManager : public QuelmSingleton<LocalDataManager> {
public:
    engine::Ref<engine::Text> MovesText;
    std::int32_t CurLevelIdx = -1;
    std::int32_t CurTutorialLevelIdx = -1;  // kept while on regular levels
    std::int32_t CurRemainingMoves = 0;

    static inline std::int32_t TutorialCt = 3;
    // The last level: its number (index + 1) and the index stored after it still fit in
    // 32 bits. Beyond it the index saturates, so "next level" there plays it again.
    static constexpr std::int32_t MaxLevelIdx = std::numeric_limits<std::int32_t>::max() - 1;

    // A stored index brought into the playable range (-TutorialCt … MaxLevelIdx), with a
    // warning when it had to move: below the first tutorial there is no level at all.
    static std::int32_t PlayableLevelIdx(std::int32_t stored);

    void Awake() override;

    void SetCurLevelIdx(std::int32_t lvlIdx);
    void SaveCurLevelIdx();
    bool IsTutorialLvl() const { return CurLevelIdx < 0; }
    std::int32_t GetCurLevelIdx() const { return CurLevelIdx; }
    std::int32_t GetCurTutorialLevelIdx() const { return CurTutorialLevelIdx; }
    void OnLevelComplete();
    void GotoNextLevel();
    void SetUp(std::int32_t retryCt);
    void ConsumeMoves(std::int32_t ct);
    std::int32_t GetCurRemainingMoves() const { return CurRemainingMoves; }
    void UpdateMovesHud();

private:
    static void StoreLevelIdx(std::int32_t lvlIdx);
};

}  // namespace tavimo
