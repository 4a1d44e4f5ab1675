#pragma once
#include <vector>

#include "engine/platform/analytics/AnalyticsBackend.h"

namespace engine {

// Keeps every call, for tests to read back.
class MemoryAnalyticsBackend : public AnalyticsBackend {
public:
    void Record(const AnalyticsCall& call) override;

    const std::vector<AnalyticsCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    std::vector<AnalyticsCall> calls_;
};

}  // namespace engine
