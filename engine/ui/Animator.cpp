#include "engine/ui/Animator.h"

#include <cstdint>
#include <unordered_map>

#include "engine/loop/Time.h"

namespace engine {
namespace {

// Names seen by StringToHash, so a trigger fired by id is still recorded by name.
std::unordered_map<int, std::string>& KnownNames() {
    static std::unordered_map<int, std::string> names;
    return names;
}

std::string NameOf(int id) {
    const auto it = KnownNames().find(id);
    return it == KnownNames().end() ? std::string() : it->second;
}

}  // namespace

int Animator::StringToHash(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (const unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    const int id = static_cast<int>(h);
    KnownNames().try_emplace(id, name);
    return id;
}

void Animator::OnEnable() {
    if (!enableTrigger.empty()) SetTrigger(enableTrigger);
}

void Animator::SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }

void Animator::SetTrigger(int id) {
    set_.insert(id);
    // Only recent triggers matter to the painter and to readers; a long session keeps a window.
    if (fired_.size() == kFiredTriggersKept) fired_.erase(fired_.begin());
    fired_.push_back({id, NameOf(id), Time::timeAsDouble});
}

void Animator::ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
void Animator::ResetTrigger(int id) { set_.erase(id); }
bool Animator::IsTriggerSet(int id) const { return set_.contains(id); }
bool Animator::ConsumeTrigger(int id) { return set_.erase(id) > 0; }

}  // namespace engine
