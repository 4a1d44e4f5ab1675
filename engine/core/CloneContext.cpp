/*
 * Tracks the active context of each thread; each context remembers its predecessor and puts it
 * back when it ends.
 */
#include "engine/core/CloneContext.h"

namespace engine::detail {

thread_local CloneContext* CloneContext::active_ = nullptr;

CloneContext::CloneContext() : previous_(active_) { active_ = this; }

CloneContext::~CloneContext() {
    if (active_ == this) active_ = previous_;
}

void CloneContext::RetargetAll() {
    // Deactivated first, so nothing is added to `refs_` during the loop.
    if (active_ == this) active_ = previous_;
    for (const NotedRef& noted : refs_) noted.fn(noted.ref, map_);
    refs_.clear();
}

}  // namespace engine::detail
