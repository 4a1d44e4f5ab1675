#include <cstdio>
#include <filesystem>

#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "engine/platform/window/ScreenCapture.h"

namespace tavimo {

std::string InGameManager::ScreenshotFileName(std::int32_t levelNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.png", static_cast<int>(levelNumber));
    return name;
}

// Each level starts a second after the last capture and is captured a second after its start.
// Level starts made meanwhile leave this routine running (see StartNewGame).
engine::Routine InGameManager::TakeAllLevelsScreenshots() {
    LocalDataManager& data = LocalDataManager::Instance();
    const std::int32_t original = data.CurLevelIdx;
    IsTakingLvlScreenshots = true;
    for (const std::int32_t number : kScreenshotLevels) {
        co_await engine::WaitForSeconds{1.0f};
        data.SetCurLevelIdx(number - 1);
        StartNewGame(0);
        co_await engine::WaitForSeconds{1.0f};
        engine::ScreenCapture::Request((std::filesystem::path(LvlScreenshotsFolder) / ScreenshotFileName(number)).string());
        std::printf("Capturing screenshot for level %d\n", static_cast<int>(number));
        std::fflush(stdout);
    }
    IsTakingLvlScreenshots = false;
    data.SetCurLevelIdx(original);
}

}  // namespace tavimo
