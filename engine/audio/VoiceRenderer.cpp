/*
 * Turns the orders for all voices into one buffer of mono samples per call. For each voice, Render
 * lets Take fold the order into the stored state, moves the clip on with Mix or Skip, and then
 * reports the outcome. Voice state lasts between calls, so a clip goes on where the last buffer
 * left it. The limiter runs after the voice loop because it has to see the complete sum.
 */
#include "engine/audio/VoiceRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoftLimiter.h"

namespace engine {

void VoiceRenderer::Take(Voice& voice, const VoiceOrder& order) const {
    if (order.generation == voice.generation) {
        // A stopping voice ignores gain updates, so its fade to zero is not undone.
        if (voice.active && !voice.stopping) {
            voice.targetGain = order.gain;
            voice.loop = order.loop;
        }
        return;
    }
    voice.generation = order.generation;
    if (!order.samples || order.length == 0) {
        // The old samples stay in use for one more buffer so that Mix can fade them out; a voice
        // that was not active has nothing to fade.
        voice.stopping = voice.active;
        voice.targetGain = 0.0f;
        return;
    }
    voice.samples = order.samples;
    voice.length = order.length;
    voice.position = 0.0;
    // Clip samples per output sample: a 22050 Hz clip at 44100 Hz output moves 0.5 each time.
    voice.step = static_cast<double>(order.sampleRate) / static_cast<double>(outputRate_);
    voice.gain = voice.targetGain = order.gain;
    voice.loop = order.loop;
    voice.active = true;
    voice.stopping = false;
}

// One output sample further; false once a clip that does not loop has ended.
bool VoiceRenderer::Advance(Voice& voice) {
    voice.position += voice.step;
    const auto length = static_cast<double>(voice.length);
    if (voice.position < length) return true;
    if (!voice.loop) return voice.active = false;
    // Keeps the fraction past the end: with length 100, position 100.5 becomes 0.5.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void VoiceRenderer::Mix(Voice& voice, float* out, int frames) {
    const float glide = (voice.targetGain - voice.gain) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        const auto index = static_cast<std::size_t>(voice.position);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(index));
        const float a = voice.samples[index];
        const float b = index + 1 < voice.length ? voice.samples[index + 1] : (voice.loop ? voice.samples[0] : 0.0f);
        out[i] += (a + (b - a) * frac) * voice.gain;
        voice.gain += glide;
        if (!Advance(voice)) break;
    }
    voice.gain = voice.targetGain;
}

// A silent voice (the music switched off) keeps its place without costing a sample loop.
void VoiceRenderer::Skip(Voice& voice, int frames) {
    // Advance takes the last of the steps, so its end and wrap checks cover the whole jump.
    voice.position += voice.step * static_cast<double>(frames - 1);
    Advance(voice);
}

void VoiceRenderer::Render(const Orders& orders, Reports& reports, float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    if (frames <= 0) return;
    for (std::size_t v = 0; v < kMixerVoices; ++v) {
        Voice& voice = voices_[v];
        Take(voice, orders[v]);
        if (voice.active) {
            if (voice.gain == 0.0f && voice.targetGain == 0.0f)
                Skip(voice, frames);
            else
                Mix(voice, out, frames);
            if (voice.stopping) voice.active = voice.stopping = false;
        }
        reports[v] = {voice.generation, !voice.active};
    }
    for (int i = 0; i < frames; ++i) out[i] = SoftLimiter::Apply(out[i]);
}

}  // namespace engine
