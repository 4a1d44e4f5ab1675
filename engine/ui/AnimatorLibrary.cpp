/*
 * Holds the process's controllers in one map by name, where registering a name again replaces its
 * controller.
 */
#include "engine/ui/AnimatorLibrary.h"

#include <unordered_map>
#include <utility>

namespace engine {
namespace {

std::unordered_map<std::string, AnimatorController>& Controllers() {
    // Built on the first call, so code that registers during static initialisation already finds a
    // live map.
    static std::unordered_map<std::string, AnimatorController> controllers;
    return controllers;
}

}  // namespace

void AnimatorLibrary::Register(const std::string& name, AnimatorController controller) {
    Controllers().insert_or_assign(name, std::move(controller));
}

const AnimatorController* AnimatorLibrary::Find(const std::string& name) {
    const auto it = Controllers().find(name);
    return it == Controllers().end() ? nullptr : &it->second;
}

void AnimatorLibrary::Clear() { Controllers().clear(); }

}  // namespace engine
