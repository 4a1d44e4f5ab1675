/*
 * Answers each step of the review flow with an operation that is already finished and carries an
 * error, and counts the flow requests.
 */
#include "engine/platform/net/StoreReview.h"

namespace engine {
namespace {

int g_requests = 0;

// done is set together with the error, so a caller waiting on IsDone goes straight on.
StoreReview::OperationPtr Unavailable() {
    auto operation = std::make_shared<StoreReview::Operation>();
    operation->done = true;
    operation->error = "no store review service on this platform";
    return operation;
}

}  // namespace

bool StoreReview::IsAvailable() { return false; }

StoreReview::OperationPtr StoreReview::RequestReviewFlow() {
    ++g_requests;
    return Unavailable();
}

StoreReview::OperationPtr StoreReview::LaunchReviewFlow(const std::string& /*ticket*/) { return Unavailable(); }

int StoreReview::GetRequestCount() { return g_requests; }
void StoreReview::Reset() { g_requests = 0; }

}  // namespace engine
