#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: mono PCM samples in [-1, 1] at a sample rate. Clips are shared, never copied.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // A clip of silence that only has a length, for headless runs and tests.
    static std::shared_ptr<const AudioClip> Silent(std::string name, float seconds, int sampleRate = 44100);

    const std::string& GetName() const { return name_; }
    const std::vector<float>& GetSamples() const { return samples_; }
    int GetSampleRate() const { return sampleRate_; }
    float GetLength() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace engine
