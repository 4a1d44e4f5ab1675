/*
 * Renders a piece of music from four chords by adding tones to one synth. Each chord gets a pad,
 * an arpeggio and a bass that share its start time, and the samples are taken once all the layers
 * are in.
 */
#include "tools/sounds/MusicLoop.h"

#include "app/look/SoundCatalog.h"
#include "tools/sounds/Synth.h"

namespace tavimo::sounds {
namespace {

constexpr float kBar = 2.0f;
constexpr float kEighth = kBar / 8.0f;

struct Chord {
    float root;      // bass, Hz
    float tones[3];  // the pad's chord tones, Hz
};

const Chord kChords[] = {
    {65.41f, {261.63f, 329.63f, 392.00f}},  // C
    {55.00f, {220.00f, 261.63f, 329.63f}},  // A minor
    {87.31f, {174.61f, 220.00f, 261.63f}},  // F
    {98.00f, {196.00f, 246.94f, 293.66f}},  // G
};

void Pad(Synth& s, float at, const Chord& chord) {
    // Each chord tone is split 0.6 Hz either way; voices 1.2 Hz apart beat 1.2 times a second at
    // any pitch.
    for (float f : chord.tones) {
        // Two voices a hair apart in pitch make the pad breathe.
        for (float detune : {-0.6f, 0.6f})
            s.Add(Tone{{at, kBar + 0.8f, 0.5f, 2.2f, 0.07f}, f + detune, 0.0f, 0.05f, 0.25f});
    }
}

void Arpeggio(Synth& s, float at, const Chord& chord) {
    const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int i = 0; i < 8; ++i) {
        // Doubling the frequency plays the pad's tone an octave higher: C's 261.63 becomes 523.26.
        const float f = 2.0f * chord.tones[pattern[i]];
        const float accent = i % 4 == 0 ? 1.0f : 0.75f;
        s.Add(Tone{{at + kEighth * static_cast<float>(i), 0.6f, 0.004f, 0.22f, 0.12f * accent}, f, 0.0f, 0.05f, 0.0f, 0.15f});
    }
}

void Bass(Synth& s, float at, const Chord& chord) {
    for (float beat : {0.0f, kBar / 2.0f})
        s.Add(Tone{{at + beat, 0.9f, 0.01f, 0.45f, 0.35f}, chord.root, 0.0f, 0.05f, 0.3f});
}

}  // namespace

std::vector<float> MusicLoop::Render() {
    Synth synth(kMusic.sampleRate, kMusic.seconds, true);
    float at = 0.0f;
    // The chords start at 0, 2, 4 and 6. The synth's length comes from kMusic.seconds instead, so
    // a change to kBar or to the number of chords has to be matched there.
    for (const Chord& chord : kChords) {
        Pad(synth, at, chord);
        Arpeggio(synth, at, chord);
        Bass(synth, at, chord);
        at += kBar;
    }
    return synth.Samples();
}

}  // namespace tavimo::sounds
