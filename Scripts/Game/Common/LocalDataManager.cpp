/*
 * Holds the current level and the remaining moves, and writes progress to the preferences. One
 * index covers both kinds of level: negative values are tutorials, 0 and up are regular levels.
 */
#include "Scripts/Game/Common/LocalDataManager.h"

#include <algorithm>
#include <string>

#include "Scripts/Game/Common/Constants.h"
#include "engine/platform/FailureNotice.h"
#include "engine/platform/prefs/PlayerPrefs.h"

namespace tavimo {

using engine::PlayerPrefs;

void LocalDataManager::Awake() {
    if (!RegisterSingleton()) return;
    const std::string& key = Constants::PPLevelClearedKey;
    SetCurLevelIdx(PlayerPrefs::HasKey(key) ? PlayableLevelIdx(PlayerPrefs::GetInt(key)) : -TutorialCt);
}

std::int32_t LocalDataManager::PlayableLevelIdx(std::int32_t stored) {
    const std::int32_t idx = std::clamp(stored, -TutorialCt, MaxLevelIdx);
    // Only the returned index is corrected; the stored value stays until progress is next saved.
    if (idx != stored)
        engine::FailureNotice().Report("the stored level index " + std::to_string(stored) +
                                       " is outside the levels there are; playing level index " + std::to_string(idx));
    return idx;
}

void LocalDataManager::SetCurLevelIdx(std::int32_t lvlIdx) {
    lvlIdx = std::min(lvlIdx, MaxLevelIdx);
    CurLevelIdx = lvlIdx;
    // With three tutorials, -3 gives tutorial 0 and -1 gives tutorial 2; regular levels leave the
    // last value in place.
    if (lvlIdx < 0) CurTutorialLevelIdx = lvlIdx + TutorialCt;
}

void LocalDataManager::SaveCurLevelIdx() { StoreLevelIdx(CurLevelIdx); }

// Capped before adding one, so winning the last level stores that same level again.
void LocalDataManager::OnLevelComplete() { StoreLevelIdx(std::min(CurLevelIdx, MaxLevelIdx - 1) + 1); }

// Moving between tutorial levels stores nothing: a relaunch starts the tutorials over.
void LocalDataManager::GotoNextLevel() {
    SetCurLevelIdx(std::min(CurLevelIdx, MaxLevelIdx - 1) + 1);
    if (CurLevelIdx >= 0) StoreLevelIdx(CurLevelIdx);
}

void LocalDataManager::SetUp(std::int32_t retryCt) {
    // Each retry adds two moves: a third retry starts with six more than the first attempt.
    CurRemainingMoves = Constants::MovesCt + 2 * retryCt;
    UpdateMovesHud();
}

void LocalDataManager::ConsumeMoves(std::int32_t ct) {
    // Spending more than is left stops at zero.
    CurRemainingMoves = std::max(0, CurRemainingMoves - ct);
    UpdateMovesHud();
}

void LocalDataManager::UpdateMovesHud() { MovesText->SetText(std::to_string(CurRemainingMoves)); }

void LocalDataManager::StoreLevelIdx(std::int32_t lvlIdx) { PlayerPrefs::SetInt(Constants::PPLevelClearedKey, lvlIdx); }

}  // namespace tavimo
