#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Mono 16-bit PCM WAV files: what our sound tool writes and the game ships. Samples are
// clamped to [-1, 1] and rounded to the nearest step.
class WavWriter {
public:
    static std::string Encode(const std::vector<float>& samples, int sampleRate);
    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);
};

}  // namespace engine
