#pragma once
#include <cstdint>

namespace engine {

// Game time of the current frame. The frame loop is the only writer; everything else reads.
// Time is kept in double precision so that long runs do not drift; `time` is the same
// value in single precision, as the game code reads it.
struct Time {
    static inline double timeAsDouble = 0.0;   // game time in seconds, scaled
    static inline float time = 0.0f;           // timeAsDouble in single precision
    static inline float deltaTime = 0.0f;      // scaled step of this frame
    static inline float unscaledDeltaTime = 0.0f;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline int maximumFixedStepsPerFrame = 5;
    static inline std::int64_t frameCount = 0;  // frames ticked so far; 1 during the first Tick
    // Set by RestartFixedSteps, taken by the frame loop at its next fixed-step count.
    static inline bool fixedStepsRestart = false;

    // The next frame counts fixed steps from zero, as at launch: whatever was left over of
    // a step is dropped. A level started at any point of a session then meets the same
    // physics steps at the same moments, and plays the same.
    static void RestartFixedSteps() { fixedStepsRestart = true; }

    // Back to the state of a fresh launch: time 0, no frame ticked, default steps.
    static void Reset() {
        timeAsDouble = 0.0;
        time = 0.0f;
        deltaTime = 0.0f;
        unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        maximumFixedStepsPerFrame = 5;
        frameCount = 0;
        fixedStepsRestart = false;
    }
};

}  // namespace engine
