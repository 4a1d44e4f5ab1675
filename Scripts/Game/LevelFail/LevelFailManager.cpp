/*
 * Captions the failed level with its number, counted from 1 while the stored index counts from 0.
 */
#include "Scripts/Game/LevelFail/LevelFailManager.h"

#include <string>

#include "Scripts/Game/Common/LocalDataManager.h"

namespace tavimo {

void LevelFailManager::OnLevelFailed() {
    if (LevelText) LevelText->SetText("Level " + std::to_string(LocalDataManager::Instance().CurLevelIdx + 1));
}

}  // namespace tavimo
