#pragma once
#include <memory>
#include <string>

namespace engine {

// The store's in-app review, which only Android has. This build runs on the desktop and in
// the browser, where there is no such service: IsAvailable() is false, and a request ends
// at once with an error, so a caller's flow stops before anything would be shown.
class StoreReview {
public:
    // One step of the flow; a routine can co_await it.
    struct Operation {
        bool done = false;
        std::string error;   // empty: no error
        std::string ticket;  // what a request hands to the launch step
        bool IsDone() const { return done; }
        bool HasError() const { return !error.empty(); }
    };
    using OperationPtr = std::shared_ptr<Operation>;

    static bool IsAvailable();
    static OperationPtr RequestReviewFlow();
    static OperationPtr LaunchReviewFlow(const std::string& ticket);

    // How often the service was asked for a flow, so tests can tell it was never contacted.
    static int GetRequestCount();
    static void Reset();
};

}  // namespace engine
