#include "Scripts/Game/Common/GameRater.h"

#include "Scripts/Game/Common/LocalDataManager.h"

namespace tavimo {

void GameRater::TryRateTheGame() {
    if (!IsReviewLevel(LocalDataManager::Instance().CurLevelIdx)) return;
    // The store's review flow exists only on Android, which this build does not target, so
    // the answer of the check leads nowhere yet.
    CheckInternetConnection([](bool) {});
}

void GameRater::CheckInternetConnection(const std::function<void(bool)>& action) {
    ++ConnectivityChecksStarted;
    // Web requests come with the platform's network layer; until then every check ends as a
    // connection error, which is also what an empty address means.
    action(false);
}

}  // namespace tavimo
