#pragma once
#include <cstdint>
#include <vector>

namespace tavimo::sounds {

// When a sound happens and how it swells and fades: a linear attack, then an exponential
// decay with time constant `decay`, cut to silence over the last milliseconds of `length`.
// Times in seconds, gains linear.
struct Shape {
    float start = 0.0f;
    float length = 0.1f;
    float attack = 0.003f;
    float decay = 0.05f;
    float gain = 1.0f;
};

// A sine whose pitch glides from `freq` towards `endFreq` (time constant `glide`), with a
// second and third harmonic and optional frequency modulation (bells).
struct Tone {
    Shape shape;
    float freq = 440.0f;
    float endFreq = 0.0f;  // 0: no glide
    float glide = 0.05f;
    float second = 0.0f;
    float third = 0.0f;
    float fmRatio = 0.0f;  // a whole number
    float fmIndex = 0.0f;
};

// Band-limited noise: white noise through one-pole high- and low-pass filters.
struct Noise {
    Shape shape;
    float lowHz = 200.0f;
    float highHz = 6000.0f;
    std::uint32_t seed = 1;
};

// Renders tones and noise into one buffer. Every sound starts and ends at silence: each
// event fades out over its last milliseconds. A looping buffer wraps what rings past its
// end round to its start, so the loop point is seamless by construction.
class Synth {
public:
    Synth(int sampleRate, float seconds, bool loop = false);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return rate_; }

private:
    static float Envelope(float t, const Shape& shape);
    void Mix(float start, int index, float value);

    int rate_;
    bool loop_;
    std::vector<float> samples_;
};

}  // namespace tavimo::sounds
