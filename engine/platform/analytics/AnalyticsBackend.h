#pragma once
#include "engine/platform/analytics/AnalyticsCall.h"

namespace engine {

// Where analytics calls end up: memory in tests, a JSON-lines file on desktop.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;

    virtual void Record(const AnalyticsCall& call) = 0;
};

}  // namespace engine
