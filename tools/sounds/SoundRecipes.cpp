#include "tools/sounds/SoundRecipes.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "tools/sounds/Synth.h"

namespace tavimo::sounds {
namespace {

using Recipe = void (*)(Synth& synth, float pitch, std::uint32_t seed);

// A party popper: a bright burst over a low thump, then a few crackles.
void ConfettiPop(Synth& s, float pitch, std::uint32_t seed) {
    s.Add(Noise{{0.0f, 0.2f, 0.001f, 0.035f, 1.0f}, 900.0f, 7000.0f, seed});
    s.Add(Tone{{0.0f, 0.12f, 0.001f, 0.03f, 0.8f}, 190.0f * pitch, 80.0f * pitch, 0.03f});
    for (int i = 0; i < 6; ++i) {
        const float at = 0.05f + 0.045f * static_cast<float>(i) + 0.01f * static_cast<float>((seed >> i) & 1u);
        s.Add(Noise{{at, 0.03f, 0.0005f, 0.006f, 0.45f - 0.05f * static_cast<float>(i)}, 2500.0f, 9000.0f, seed + 17u * i});
    }
}

// Two bell notes a fifth apart, rising: a goal met.
void TargetCleared(Synth& s, float pitch, std::uint32_t) {
    s.Add(Tone{{0.0f, 0.2f, 0.002f, 0.08f, 0.6f}, 659.3f * pitch, 0.0f, 0.05f, 0.0f, 0.0f, 2.0f, 1.2f});
    s.Add(Tone{{0.08f, 0.22f, 0.002f, 0.09f, 0.6f}, 987.8f * pitch, 0.0f, 0.05f, 0.0f, 0.0f, 2.0f, 1.0f});
}

// A quick upward sparkle of three high notes over a soft pop.
void StarPopOut(Synth& s, float pitch, std::uint32_t) {
    const float notes[] = {1568.0f, 2093.0f, 2637.0f};
    for (int i = 0; i < 3; ++i)
        s.Add(Tone{{0.035f * static_cast<float>(i), 0.1f, 0.002f, 0.035f, 0.4f}, notes[i] * pitch, 0.0f, 0.05f});
    s.Add(Tone{{0.0f, 0.06f, 0.001f, 0.02f, 0.5f}, 420.0f * pitch, 250.0f * pitch, 0.02f});
}

// A pin sliding out: a short rising swoop with a breath of air.
void Pull(Synth& s, float pitch, std::uint32_t seed) {
    s.Add(Tone{{0.0f, 0.15f, 0.004f, 0.05f, 0.8f}, 300.0f * pitch, 760.0f * pitch, 0.05f, 0.3f});
    s.Add(Noise{{0.0f, 0.08f, 0.002f, 0.025f, 0.25f}, 500.0f, 3500.0f, seed});
}

// A pin going back in: a falling swoop ending on a soft knock.
void Push(Synth& s, float pitch, std::uint32_t seed) {
    s.Add(Tone{{0.0f, 0.15f, 0.004f, 0.05f, 0.7f}, 640.0f * pitch, 270.0f * pitch, 0.04f, 0.3f});
    s.Add(Tone{{0.05f, 0.1f, 0.002f, 0.03f, 0.7f}, 130.0f * pitch, 90.0f * pitch, 0.03f});
    s.Add(Noise{{0.05f, 0.04f, 0.001f, 0.01f, 0.2f}, 300.0f, 2500.0f, seed});
}

// A ball landing in its slot: a short glassy plink.
void BallCollect(Synth& s, float pitch, std::uint32_t) {
    s.Add(Tone{{0.0f, 0.12f, 0.002f, 0.03f, 0.8f}, 1046.5f * pitch, 0.0f, 0.05f, 0.0f, 0.25f});
}

// Three balls popping: a bubbly drop in pitch with a click on top.
void BallPop(Synth& s, float pitch, std::uint32_t seed) {
    s.Add(Tone{{0.0f, 0.2f, 0.001f, 0.045f, 0.8f}, 950.0f * pitch, 330.0f * pitch, 0.025f, 0.2f});
    s.Add(Noise{{0.0f, 0.02f, 0.0005f, 0.003f, 0.4f}, 3000.0f, 9000.0f, seed});
    s.Add(Tone{{0.05f, 0.12f, 0.001f, 0.03f, 0.35f}, 1300.0f * pitch, 500.0f * pitch, 0.02f});
}

struct Entry {
    const char* name;
    Recipe recipe;
};

const Entry kRecipes[] = {{"ConfettiPop", ConfettiPop}, {"TargetCleared", TargetCleared}, {"StarPopOut", StarPopOut},
                          {"Pull", Pull},               {"Push", Push},                   {"BallCollect", BallCollect},
                          {"BallPop", BallPop}};

// Up a whole tone, down a whole tone: close enough to be the same sound.
const float kPitches[] = {1.0f, 1.1225f, 0.8909f};

}  // namespace

std::vector<float> SoundRecipes::Effect(const SoundEffectSpec& spec, int variation) {
    for (const Entry& entry : kRecipes) {
        if (std::strcmp(entry.name, spec.name) != 0) continue;
        Synth synth(kEffectSampleRate, spec.seconds);
        entry.recipe(synth, kPitches[variation % 3], 1234567u + 7919u * static_cast<std::uint32_t>(variation));
        return synth.Samples();
    }
    throw std::invalid_argument(std::string("no recipe for the sound '") + spec.name + "'");
}

}  // namespace tavimo::sounds
