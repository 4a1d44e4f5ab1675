#pragma once
#include <string>
#include <unordered_map>

#include "engine/ui/AnimatorClip.h"

namespace engine {

// The clips an animator plays, one per trigger name: the last trigger fired picks the clip.
class AnimatorController {
public:
    void SetClip(const std::string& trigger, AnimatorClip clip);
    // The clip of a trigger id (see Animator::StringToHash), or nullptr for a trigger it has none for.
    const AnimatorClip* Find(int triggerId) const;

private:
    std::unordered_map<int, AnimatorClip> clips_;
};

}  // namespace engine
