#include "Scripts/Game/LevelComplete/LevelCompleteManager.h"

#include <string>

#include "Scripts/Game/Common/LocalDataManager.h"

namespace tavimo {

void LevelCompleteManager::OnLvlComplete() {
    const std::int32_t i = LocalDataManager::Instance().CurLevelIdx;
    const bool tutorial = i < 0;
    if (TutorialGo) TutorialGo->SetActive(tutorial);
    if (LvlCompleteGo) LvlCompleteGo->SetActive(!tutorial);
    // The tutorial variant has no level number; its caption is left as it was.
    if (!tutorial && LevelText) LevelText->SetText("Level " + std::to_string(i + 1));
}

}  // namespace tavimo
