#pragma once
#include "engine/core/Component.h"
#include "engine/loop/Routine.h"

namespace engine {

// A component that can be switched off and can run routines.
class Behaviour : public Component {
public:
    bool IsEnabled() const override { return enabled_; }
    // Switching while the object is active runs OnEnable or OnDisable at once.
    void SetEnabled(bool enabled);

    // Runs the routine's first step inside this call; the rest resumes in the frame loop.
    // Refused (an empty handle is returned) while the object is not active in the scene.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

private:
    bool enabled_ = true;
};

}  // namespace engine
