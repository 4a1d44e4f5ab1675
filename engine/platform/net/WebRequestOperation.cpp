#include "engine/platform/net/WebRequestOperation.h"

#include <utility>

namespace engine {

void WebRequestOperation::Complete(WebRequestOutcome outcome) {
    if (IsDone()) return;
    // An outcome that claims to be in progress would leave its waiters hanging.
    if (outcome.result == WebRequestResult::InProgress) outcome.result = WebRequestResult::ConnectionError;
    outcome_ = std::move(outcome);
}

}  // namespace engine
