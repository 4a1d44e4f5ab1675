/*
 * Starts GET requests on a replaceable backend and completes their operations through the
 * MainThreadDispatcher. Get ties together the operation the caller holds, a PendingAnswer the
 * backend fills, and a task that takes the answer and delivers it. That task is posted when the
 * answer arrives or, with a fixed delay, at the moment of the request. Settings, backend, observer
 * and generation are shared by the whole process and used without a lock, so these calls belong on
 * the main thread.
 */
#include "engine/platform/net/WebRequest.h"

#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/platform/MainThreadDispatcher.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/net/FetchWebRequestBackend.h"
#else
#include "engine/platform/net/CurlWebRequestBackend.h"
#endif

namespace engine {
namespace {

std::unique_ptr<WebRequestBackend> PlatformBackend() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<FetchWebRequestBackend>();
#else
    return std::make_unique<CurlWebRequestBackend>();
#endif
}

struct WebRequestState {
    std::unique_ptr<WebRequestBackend> backend = PlatformBackend();
    WebRequestSettings settings;
    std::optional<double> deliveryDelay;
    WebRequest::Observer observer;
    // Bumped by Reset, so that an answer to an earlier request finds itself stale.
    std::uint64_t generation = 0;
};

WebRequestState& State() {
    static WebRequestState state;
    return state;
}

// Where a worker leaves the outcome for the main thread.
class PendingAnswer {
public:
    void Set(WebRequestOutcome outcome) {
        {
            std::lock_guard lock(mutex_);
            outcome_ = std::move(outcome);
        }
        ready_.notify_all();
    }
    // Blocks until Set has run, then moves the outcome out, so it is good for one call per answer.
    WebRequestOutcome Take() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return outcome_.has_value(); });
        return std::move(*outcome_);
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::optional<WebRequestOutcome> outcome_;
};

// Earlier than any game time, so the task is due whatever the clock shows.
constexpr double kAsSoonAsPossible = -std::numeric_limits<double>::infinity();

}  // namespace

WebRequest::OperationPtr WebRequest::Get(const std::string& url) {
    auto operation = std::make_shared<WebRequestOperation>(url);
    WebRequestState& s = State();
    if (url.empty()) {
        operation->Complete({WebRequestResult::ConnectionError, 0, "no address is set", {}});
        return operation;
    }
    if (s.observer) s.observer(*operation, false);
    auto answer = std::make_shared<PendingAnswer>();
    // The generation is captured by value: once Reset raises it from 0 to 1, a task holding 0
    // drops its outcome and leaves the operation uncompleted.
    auto deliver = [operation, answer, generation = s.generation] {
        WebRequestOutcome outcome = answer->Take();
        if (generation == State().generation) Deliver(*operation, std::move(outcome));
    };
    // Decided once for this request, so a delay changed while it is in flight cannot get the task
    // posted twice or not at all.
    const bool fixedTime = s.deliveryDelay.has_value();
    s.backend->Get(url, s.settings, [answer, deliver, fixedTime](WebRequestOutcome outcome) {
        answer->Set(std::move(outcome));
        if (!fixedTime) MainThreadDispatcher::PostAt(kAsSoonAsPossible, deliver);
    });
    if (fixedTime) MainThreadDispatcher::PostAfter(*s.deliveryDelay, deliver);
    return operation;
}

void WebRequest::Deliver(WebRequestOperation& operation, WebRequestOutcome outcome) {
    operation.Complete(std::move(outcome));
    if (State().observer) State().observer(operation, true);
}

void WebRequest::SetCaFile(std::string path) { State().settings.caFile = std::move(path); }
void WebRequest::SetDeliveryDelay(std::optional<double> seconds) {
#ifdef __EMSCRIPTEN__
    // Waiting for a late answer would block the very event loop that brings it.
    seconds.reset();
#endif
    State().deliveryDelay = seconds;
}
void WebRequest::SetObserver(Observer observer) { State().observer = std::move(observer); }

void WebRequest::UseBackend(std::unique_ptr<WebRequestBackend> backend) {
    WebRequestState& s = State();
    // Waits without cancelling and leaves the generation alone, so answers from the old backend
    // still count.
    s.backend->WaitForAll();
    s.backend = backend ? std::move(backend) : PlatformBackend();
}

// A request in flight is cancelled rather than waited for: a window closed during a check
// to a slow server closes at once.
void WebRequest::Reset() {
    WebRequestState& s = State();
    s.backend->CancelAll();
    // Cancelled first, so the wait is short. A cancelled request may still post its task, which
    // the raised generation below turns into a no-op.
    s.backend->WaitForAll();
    s.backend = PlatformBackend();
    s.settings = {};
    s.deliveryDelay.reset();
    s.observer = nullptr;
    ++s.generation;
}

}  // namespace engine
