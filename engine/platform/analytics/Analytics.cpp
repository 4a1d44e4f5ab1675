/*
 * Holds the service's state in one shared object and forwards game calls to a backend and an
 * observer. Initialize only posts a completion to the MainThreadDispatcher; CompleteInit runs from
 * a later pump and notifies the waiting subscribers. Sending does not depend on this: calls made
 * before start-up completes are delivered as well.
 */
#include "engine/platform/analytics/Analytics.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/platform/MainThreadDispatcher.h"

namespace engine {
namespace {

struct AnalyticsState {
    bool initialising = false;
    bool initialised = false;
    std::vector<Analytics::InitFinished> subscribers;
    std::unique_ptr<AnalyticsBackend> backend;
    Analytics::Observer observer;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// Bumped by Reset, so that a completion posted before it finds itself stale.
std::uint64_t g_generation = 0;

}  // namespace

void Analytics::Initialize(double delaySeconds) {
    AnalyticsState& s = State();
    // The initialising flag covers the wait between posting and completion, so a second call
    // cannot post another one.
    if (s.initialising || s.initialised) return;
    s.initialising = true;
    const double delay = std::isnan(delaySeconds) || delaySeconds < 0.0 ? 0.0 : delaySeconds;
    // The generation is captured by value: posted at 0 and followed by a Reset, it finds 1 and
    // does nothing, even if a new Initialize is already waiting.
    MainThreadDispatcher::PostAfter(delay, [generation = g_generation] {
        if (generation == g_generation) CompleteInit();
    });
}

bool Analytics::IsInitialized() { return State().initialised; }

// Subscribers are taken out first: one that subscribes again during the notification is
// called at once, because the service already counts as initialised.
void Analytics::CompleteInit() {
    AnalyticsState& s = State();
    s.initialising = false;
    s.initialised = true;
    // The loop runs over a local list, so a callback that subscribes or calls Reset cannot
    // invalidate it.
    std::vector<InitFinished> subscribers = std::move(s.subscribers);
    s.subscribers.clear();
    for (auto& callback : subscribers) callback(true, true);
}

void Analytics::SubscribeInitFinished(InitFinished callback) {
    if (!callback) return;
    if (State().initialised) return callback(true, true);
    State().subscribers.push_back(std::move(callback));
}

void Analytics::GameStarted(const std::string& level) {
    AnalyticsCall call;
    call.kind = AnalyticsCall::kGameStarted;
    call.level = level;
    Send(call);
}

void Analytics::GameFinished(bool completed, float score, const std::string& level) {
    AnalyticsCall call;
    call.kind = AnalyticsCall::kGameFinished;
    call.level = level;
    call.completed = completed;
    call.score = score;
    Send(call);
}

void Analytics::CustomEvent(const std::string& name) {
    AnalyticsCall call;
    call.kind = AnalyticsCall::kCustom;
    call.name = name;
    Send(call);
}

void Analytics::Send(const AnalyticsCall& call) {
    AnalyticsState& s = State();
    // Both targets are optional; with neither set the call is dropped.
    if (s.backend) s.backend->Record(call);
    if (s.observer) s.observer(call);
}

void Analytics::UseBackend(std::unique_ptr<AnalyticsBackend> backend) { State().backend = std::move(backend); }
void Analytics::SetObserver(Observer observer) { State().observer = std::move(observer); }

void Analytics::Reset() {
    // The counter lives outside AnalyticsState, so clearing the state does not rewind it.
    ++g_generation;
    State() = AnalyticsState{};
}

}  // namespace engine
