#pragma once
#include <string>

#include "engine/ui/AnimatorController.h"

namespace engine {

// The animator controllers by name. Process-wide, like the sprite looks: the game registers
// its motion once at start-up, and an animator names the controller it plays ("default"
// unless told). A name never registered plays nothing: the element stays still.
class AnimatorLibrary {
public:
    static void Register(const std::string& name, AnimatorController controller);
    // Nullptr for a name never registered.
    static const AnimatorController* Find(const std::string& name);
    static void Clear();
};

}  // namespace engine
