#pragma once
#include <vector>

namespace tavimo::sounds {

// The loudness figures the tool balances by and prints. A short effect is judged by its
// loudest 50 ms (its whole-clip RMS would mostly measure its tail); the music by its
// whole length.
class Loudness {
public:
    static float Peak(const std::vector<float>& samples);
    static float Rms(const std::vector<float>& samples);
    static float LoudestWindowRms(const std::vector<float>& samples, int sampleRate, float windowSeconds = 0.05f);
    static float ToDb(float linear);
    // Scales `samples` so that `measured` reaches `targetDb`, unless that would lift the
    // peak over `peakCeilingDb`: then the peak sets the gain.
    static void Balance(std::vector<float>& samples, float measured, float targetDb, float peakCeilingDb);
};

}  // namespace tavimo::sounds
