/*
 * Gives the program one shared copy of each setting: the members are static inline, so a value
 * written in one source file is what the others get at their next read.
 */
#pragma once
#include <cstdint>
#include <string>

namespace tavimo {

// The game's tuning values, switches and preference keys. They are variables, not
// compile-time constants: the developer panel flips EnableDeletePins while playing.
struct Constants {
    static inline std::int32_t MovesCt = 24;
    static inline std::int32_t CollectBallCt = 3;
    static inline bool UseFixedSpotCt = true;
    static inline std::int32_t FixedSpotCt = 7;
    static inline float SpawnAnimDelayByIdx = 0.2f;
    static inline float SpawnAnimScaleOut = 0.2f;
    static inline float SpawnAnimScaleDown = 0.1f;
    static inline float ConnectedBallDist = 0.5f;
    static inline float InHandScale = 1.4f;
    static inline float BallDestroyPreviewDuration = 0.05f;
    static inline float BallDestroyScaleDuration = 0.15f;
    static inline float BallDestroyTotalDuration = 0.275f;
    static inline float BallVelocityThreshold = 0.1f;
    static inline float BallsConnectThreshold = 1.0f;
    static inline bool EnableAutoWaitPos = false;
    static inline bool EnableDeletePins = true;
    static inline std::int32_t PlantTypeMaxCt = 5;
    static inline bool EnableAutoPlay = false;
    static inline std::int32_t PinLayer = 8;
    // The mask is the single bit of PinLayer, 1 << 8 = 256; a change to the layer must be made
    // here too.
    static inline std::int32_t PinLayerMask = 1 << 8;
    static inline float CameraMinFrustumWidth = 11.0f;
    static inline float CameraMinFrustumHeight = 24.0f;
    // Values are stored under this text: renaming it would leave the saved launch count unread and
    // start the count again.
    static inline const std::string PPLaunchCount = "pp_launch_count";
    static inline const std::string PPLevelClearedKey = "pp_levels_cleared";
    static inline bool EnableTakingScreenshots = true;
    // InGameManager::Awake reads this once to show the finger pointer and hide the listed objects,
    // so a later change leaves their visibility as it was.
    static inline bool EnableTakingVideos = false;
};

}  // namespace tavimo
