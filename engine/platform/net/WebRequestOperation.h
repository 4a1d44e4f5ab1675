#pragma once
#include <string>

#include "engine/platform/net/WebRequestResult.h"

namespace engine {

// One GET in flight. It completes on the main thread; a routine can co_await it.
class WebRequestOperation {
public:
    explicit WebRequestOperation(std::string url) : url_(std::move(url)) {}

    const std::string& GetUrl() const { return url_; }
    bool IsDone() const { return outcome_.result != WebRequestResult::InProgress; }
    const WebRequestOutcome& GetOutcome() const { return outcome_; }
    WebRequestResult GetResult() const { return outcome_.result; }

    // Main thread only; the first completion wins.
    void Complete(WebRequestOutcome outcome);

private:
    std::string url_;
    WebRequestOutcome outcome_;
};

}  // namespace engine
