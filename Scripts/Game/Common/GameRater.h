#pragma once
#include <functional>
#include <string>

#include "Scripts/Framework/QuelmSingleton.h"

namespace tavimo {

// After the tenth and twentieth regular levels, offers the store's review once the device
// is known to be online.
class GameRater : public QuelmSingleton<GameRater> {
public:
    // The page fetched to tell whether the device is online. Empty (the default) sends no
    // request at all and counts as offline.
    static inline std::string ConnectivityCheckUrl;

    void TryRateTheGame();
    static bool IsReviewLevel(int levelIdx) { return levelIdx == 9 || levelIdx == 19; }

    // Counts the connectivity checks started; observers (tests, the event log) read it.
    int ConnectivityChecksStarted = 0;

private:
    void CheckInternetConnection(const std::function<void(bool)>& action);
};

}  // namespace tavimo
