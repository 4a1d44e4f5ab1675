#pragma once
#include <string>

namespace tavimo {

// Every sound the game plays, as the scene uses it and as tools/sounds makes it. The
// clip lengths are the game's timing even where nothing is heard: a headless run keeps
// each source playing for its length in game time, so changing one moves headless play.
struct SoundEffectSpec {
    const char* name;      // the collection's object in the scene
    const char* fileStem;  // content/audio/<stem>-<n>.wav, n from 1
    float seconds;
    int voices;        // sources in the collection, so quick repeats overlap
    float coolOff;     // the collection's minimum time between two starts
    int variations;    // different takes, dealt round the voices
};

// In the order of AudioManager's collections.
inline constexpr SoundEffectSpec kSoundEffects[] = {
    {"ConfettiPop", "confetti-pop", 0.40f, 3, 0.0f, 2},
    {"TargetCleared", "target-cleared", 0.30f, 2, 0.0f, 2},
    {"StarPopOut", "star-pop-out", 0.20f, 3, 0.0f, 2},
    {"Pull", "pull", 0.15f, 2, 0.0f, 2},
    {"Push", "push", 0.15f, 2, 0.0f, 2},
    {"BallCollect", "ball-collect", 0.12f, 4, 0.03f, 3},
    {"BallPop", "ball-pop", 0.20f, 2, 0.0f, 2},
};

// Effects are short: 22.05 kHz keeps their sparkle at half the size of CD rate.
inline constexpr int kEffectSampleRate = 22050;

// The calm loop under the game. A soft pad and plucks need little bandwidth, so a low rate
// keeps the web download small.
struct MusicSpec {
    const char* fileStem;
    int sampleRate;
    float seconds;
    float headlessSeconds;  // its length in a headless run, where no file is read
};
inline constexpr MusicSpec kMusic = {"music-loop", 11025, 8.0f, 60.0f};

inline std::string EffectFileName(const SoundEffectSpec& spec, int variation) {
    return std::string(spec.fileStem) + "-" + std::to_string(variation + 1) + ".wav";
}
inline std::string MusicFileName() { return std::string(kMusic.fileStem) + ".wav"; }

}  // namespace tavimo
