#pragma once

namespace engine {

// Options the game sets once at launch. Only safe mode has an effect, and it is always on:
// a tween whose target is destroyed is dropped without its callback. Records are always
// recycled, and the module reports nothing, so logging errors only is what it does anyway.
// The values are kept so that the launch step's choice can be read back.
struct TweenSettings {
    bool recycleByDefault = true;
    bool safeMode = true;
    bool logErrorsOnly = true;
};

}  // namespace engine
