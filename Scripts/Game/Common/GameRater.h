#pragma once
#include <functional>
#include <string>

#include "Scripts/Framework/QuelmSingleton.h"
#include "engine/core/Signal.h"
#include "engine/loop/Routine.h"

namespace tavimo {

// After the tenth and twentieth regular levels, offers the store's review once the device
// is known to be online. Only Android has that review; elsewhere the flow ends after the
// connectivity check.
class GameRater : public QuelmSingleton<GameRater> {
public:
    // The page fetched to tell whether the device is online; a setting of the scene. Empty
    // (the default) sends no request at all and counts as offline.
    std::string ConnectivityCheckUrl;

    // For observers (the event log, tests): the verdict of each check, and each time the
    // review step is left out, with why.
    engine::Signal<bool> ConnectivityChecked;
    engine::Signal<const char*> ReviewSkipped;

    void TryRateTheGame();
    static bool IsReviewLevel(int levelIdx) { return levelIdx == 9 || levelIdx == 19; }

    engine::Routine CheckInternetConnection(std::function<void(bool)> action);
    engine::Routine TriggerGooglePlayReview();

private:
    void OnConnectivityChecked(bool isConnected);
};

}  // namespace tavimo
