#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/analytics/AnalyticsBackend.h"
#include "engine/platform/analytics/AnalyticsCall.h"
#include "engine/platform/analytics/FileAnalyticsBackend.h"
#include "engine/platform/analytics/MemoryAnalyticsBackend.h"

namespace engine {

// The publisher's analytics service as the game sees it. Start-up is asynchronous: it
// completes on the main thread, through the MainThreadDispatcher, at a fixed game time
// after Initialize, so headless runs see it in the same frame every time.
class Analytics {
public:
    // Both flags are true once the service is up: (initialised, consent given). The game
    // only waits for the call; it reads neither.
    using InitFinished = std::function<void(bool initialised, bool consent)>;
    using Observer = std::function<void(const AnalyticsCall& call)>;

    static constexpr double kDefaultInitDelay = 0.1;

    // Starts the service; it reports ready `delaySeconds` of game time from now (a negative
    // or NaN delay counts as 0: the next pump). Calls after the first do nothing.
    static void Initialize(double delaySeconds = kDefaultInitDelay);
    static bool IsInitialized();

    // Already initialised: calls back at once, inside this call. Otherwise once, when
    // initialisation completes, in subscription order.
    static void SubscribeInitFinished(InitFinished callback);

    static void GameStarted(const std::string& level);
    static void GameFinished(bool completed, float score, const std::string& level);
    static void CustomEvent(const std::string& name);

    // nullptr: calls go to the observer only.
    static void UseBackend(std::unique_ptr<AnalyticsBackend> backend);
    // Sees every call, e.g. for the headless event log; nullptr stops it.
    static void SetObserver(Observer observer);

    // Not initialised, nothing pending (a completion already posted is ignored), no
    // subscribers, no backend, no observer.
    static void Reset();

private:
    static void CompleteInit();
    static void Send(const AnalyticsCall& call);
};

}  // namespace engine
