/*
 * Stores clips under the hash of their trigger name, so setting a name again replaces its clip and
 * lookups need only the id.
 */
#include "engine/ui/AnimatorController.h"

#include <utility>

#include "engine/ui/Animator.h"

namespace engine {

void AnimatorController::SetClip(const std::string& trigger, AnimatorClip clip) {
    clips_.insert_or_assign(Animator::StringToHash(trigger), std::move(clip));
}

const AnimatorClip* AnimatorController::Find(int triggerId) const {
    const auto it = clips_.find(triggerId);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
