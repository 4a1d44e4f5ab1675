// The mixer's cost per device buffer (1,024 frames at 44.1 kHz, about 23 ms of sound), with
// the heap allocations of the audio callback, which must be none. Baseline: the same
// voices summed by a plain loop with no interpolation, gain glide or limiter.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoftwareAudioMixer.h"
#include "engine/core/Scene.h"

namespace {

using tavimo::bench::AllocationCounter;

constexpr int kFrames = 1024;

std::shared_ptr<const engine::AudioClip> Tone(int rate) {
    std::vector<float> samples(static_cast<size_t>(rate) * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 50 < 25) ? 0.05f : -0.05f;
    return std::make_shared<engine::AudioClip>("tone", samples, rate);
}

// `voices` looping sources at 22.05 kHz, read at 44.1 kHz.
void BM_MixerRender(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    engine::Scene scene;
    engine::SoftwareAudioMixer mixer(44100);
    engine::AudioMixer::Install(&mixer);
    const auto clip = Tone(22050);
    for (int v = 0; v < voices; ++v) {
        auto& source = scene.CreateGameObject("s").AddComponent<engine::AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.Play();
    }
    std::vector<float> out(kFrames);
    mixer.Render(out.data(), kFrames);
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t buffers = 0;
    for (auto _ : state) {
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        ++buffers;
    }
    state.counters["allocs_per_buffer"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(buffers);
    engine::AudioMixer::Install(nullptr);
}
BENCHMARK(BM_MixerRender)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_PlainSumBaseline(benchmark::State& state) {
    const auto voices = static_cast<size_t>(state.range(0));
    const auto clip = Tone(44100);
    const std::vector<float>& samples = clip->GetSamples();
    std::vector<float> out(kFrames);
    size_t position = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            float sum = 0.0f;
            for (size_t v = 0; v < voices; ++v) sum += samples[(position + static_cast<size_t>(i)) % samples.size()];
            out[static_cast<size_t>(i)] = sum;
        }
        position += kFrames;
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainSumBaseline)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
