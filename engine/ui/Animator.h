#pragma once
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// Plays the clips of its controller (see AnimatorLibrary) on named triggers: the interface
// painter shows the clip of the last trigger fired, at the time since it came. A trigger stays
// set until the clip player consumes it or ResetTrigger clears it; every SetTrigger is also
// recorded, with the game time it came at, so tests and the event log can see what the
// interface was asked to play.
class Animator : public Behaviour {
public:
    // The controller's name in the AnimatorLibrary.
    std::string controller = "default";
    // Fired each time the animator is switched on (its panel shown), when not empty: how a
    // panel plays its entrance without its owner knowing.
    std::string enableTrigger;

    void OnEnable() override;

    struct FiredTrigger {
        int id = 0;
        std::string name;  // empty for an id that never went through StringToHash
        double time = 0.0;
    };

    // A stable id for a trigger name: 32-bit FNV-1a of its bytes, the same in every run.
    static int StringToHash(const std::string& name);

    void SetTrigger(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;
    // Clears a set trigger and tells whether it was set: how a clip player takes it.
    bool ConsumeTrigger(int id);

    // The most recent triggers, oldest first; older ones are forgotten.
    static constexpr std::size_t kFiredTriggersKept = 32;
    const std::vector<FiredTrigger>& GetFiredTriggers() const { return fired_; }
    void ClearFiredTriggers() { fired_.clear(); }

private:
    std::unordered_set<int> set_;
    std::vector<FiredTrigger> fired_;
};

}  // namespace engine
