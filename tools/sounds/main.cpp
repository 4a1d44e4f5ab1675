// tavimo-sounds: makes every sound of the game from our own synthesizer, deterministically.
//   tavimo-sounds DIR          writes the WAV files into DIR and prints their levels
//   tavimo-sounds --check DIR  fails, naming the file, when DIR does not hold exactly that
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/look/SoundCatalog.h"
#include "engine/audio/WavWriter.h"
#include "tools/sounds/Loudness.h"
#include "tools/sounds/MusicLoop.h"
#include "tools/sounds/SoundRecipes.h"

namespace {

using tavimo::sounds::Loudness;

// Effects meet at one loudness; the music sits well under them, as a bed.
constexpr float kEffectLoudnessDb = -14.0f;
constexpr float kMusicLoudnessDb = -24.0f;
constexpr float kPeakCeilingDb = -1.0f;

struct Made {
    std::string file;
    std::vector<float> samples;
    int rate;
};

std::vector<Made> MakeAll() {
    std::vector<Made> made;
    for (const tavimo::SoundEffectSpec& spec : tavimo::kSoundEffects) {
        for (int v = 0; v < spec.variations; ++v) {
            std::vector<float> s = tavimo::sounds::SoundRecipes::Effect(spec, v);
            Loudness::Balance(s, Loudness::LoudestWindowRms(s, tavimo::kEffectSampleRate), kEffectLoudnessDb, kPeakCeilingDb);
            made.push_back({tavimo::EffectFileName(spec, v), std::move(s), tavimo::kEffectSampleRate});
        }
    }
    std::vector<float> music = tavimo::sounds::MusicLoop::Render();
    Loudness::Balance(music, Loudness::Rms(music), kMusicLoudnessDb, kPeakCeilingDb);
    made.push_back({tavimo::MusicFileName(), std::move(music), tavimo::kMusic.sampleRate});
    return made;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : std::string();
}

int Check(const std::filesystem::path& dir, const std::vector<Made>& made) {
    int stale = 0;
    for (const Made& m : made) {
        if (ReadFile(dir / m.file) == engine::WavWriter::Encode(m.samples, m.rate)) continue;
        std::fprintf(stderr, "%s: missing or not what tavimo-sounds makes; run ./run sounds\n", (dir / m.file).c_str());
        ++stale;
    }
    return stale == 0 ? 0 : 1;
}

int Write(const std::filesystem::path& dir, const std::vector<Made>& made) {
    std::filesystem::create_directories(dir);
    std::printf("%-22s %8s %9s %9s\n", "file", "seconds", "peak dB", "RMS dB");
    for (const Made& m : made) {
        engine::WavWriter::Write(dir / m.file, m.samples, m.rate);
        const float seconds = static_cast<float>(m.samples.size()) / static_cast<float>(m.rate);
        // Effects by their loudest 50 ms, the music over its whole length: what was balanced.
        const bool music = m.file == tavimo::MusicFileName();
        const float rms = music ? Loudness::Rms(m.samples) : Loudness::LoudestWindowRms(m.samples, m.rate);
        std::printf("%-22s %8.3f %9.1f %9.1f\n", m.file.c_str(), static_cast<double>(seconds),
                    static_cast<double>(Loudness::ToDb(Loudness::Peak(m.samples))), static_cast<double>(Loudness::ToDb(rms)));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: tavimo-sounds [--check] DIR\n");
        return 2;
    }
    try {
        const std::vector<Made> made = MakeAll();
        return check ? Check(argv[2], made) : Write(argv[1], made);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimo-sounds: %s\n", e.what());
        return 1;
    }
}
