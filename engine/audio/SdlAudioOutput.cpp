#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <string>

namespace engine {
namespace {
constexpr int kPreferredRate = 44100;
// About 23 ms at 44.1 kHz: short enough that a tap's sound feels immediate.
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

void SdlAudioOutput::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->mixer_->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

bool SdlAudioOutput::Fail(const char* what) {
    QuitAudioSystem();
    notice_.Report(std::string("no sound: ") + what + ": " + SDL_GetError() + "; the game plays on silently");
    return false;
}

bool SdlAudioOutput::Open() {
    if (IsOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail("the audio system did not start");
    audioSystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;  // the mixer is mono; SDL spreads it over the device's channels
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device keeps its own rate (browsers decide it); the mixer resamples to it.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return Fail("no audio device could be opened");
    sampleRate_ = have.freq;
    mixer_ = std::make_unique<SoftwareAudioMixer>(sampleRate_);  // before the first pull: devices open paused
    AudioMixer::Install(mixer_.get());
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (IsOpen()) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::Update() {
    if (mixer_) mixer_->Update();
}

void SdlAudioOutput::Close() {
    if (!IsOpen()) return;
    SDL_CloseAudioDevice(device_);  // waits for a pull in progress to end
    device_ = 0;
    sampleRate_ = 0;
    AudioMixer::Install(nullptr);
    mixer_.reset();
    QuitAudioSystem();
}

// SDL counts the starts of its audio system: each one this output made is undone once.
void SdlAudioOutput::QuitAudioSystem() {
    if (!audioSystemStarted_) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSystemStarted_ = false;
}

}  // namespace engine
