#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/SoftwareAudioMixer.h"
#include "engine/platform/FailureNotice.h"

namespace engine {

// The sound card: an SDL audio device that pulls every buffer from a SoftwareAudioMixer,
// which Open installs as the mixer of every AudioSource. Works the same under Emscripten
// (SDL's callback then runs on the browser's audio thread or main loop; nothing here needs
// threads of its own).
//
// A machine without a usable device prints one warning and plays on silently: the null
// mixer stays in place, so sources keep their timing in game time as in a headless run.
class SdlAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() { Close(); }
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default device and starts it; false (after the warning) without one.
    bool Open();
    // Pauses or resumes the device (the app lost or regained the focus); a paused mixer
    // keeps every voice where it was.
    void SetPaused(bool paused);
    // Once a frame, after the game's frame: volume changes (the settings' music and sound
    // switches) reach the voices at once.
    void Update();
    // Stops the device and puts the null mixer back. Safe to call twice.
    void Close();

    bool IsOpen() const { return device_ != 0; }
    // The device's sample rate, 0 when closed.
    int GetSampleRate() const { return sampleRate_; }

private:
    static void Pull(void* self, std::uint8_t* stream, int bytes);
    bool Fail(const char* what);
    void QuitAudioSystem();

    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    bool audioSystemStarted_ = false;
    std::unique_ptr<SoftwareAudioMixer> mixer_;
    FailureNotice notice_;
};

}  // namespace engine
