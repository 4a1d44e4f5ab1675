/*
 * Appends a copy of each call to a vector, in arrival order.
 */
#include "engine/platform/analytics/MemoryAnalyticsBackend.h"

namespace engine {

void MemoryAnalyticsBackend::Record(const AnalyticsCall& call) { calls_.push_back(call); }

}  // namespace engine
