/*
 * Forwards static calls to one process-wide state: the enable flag, the device and the observer.
 * Play checks the flag and the preset first, then tells the device, then the observer. No lock
 * guards that state, so callers on several threads must synchronise themselves.
 */
#include "engine/platform/haptics/Haptics.h"

#include <utility>

namespace engine {
namespace {

struct HapticsState {
    bool enabled = true;
    std::unique_ptr<HapticsBackend> backend;
    Haptics::Observer observer;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

}  // namespace

void Haptics::Play(HapticTypes preset) {
    HapticsState& s = State();
    if (!s.enabled || !IsPlayable(preset)) return;
    if (s.backend) s.backend->Play(preset);
    // Outside the backend check, so a run without a device still reports its presets.
    if (s.observer) s.observer(preset);
}

void Haptics::Stop() {
    if (State().backend) State().backend->Stop();
}

void Haptics::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Haptics::IsEnabled() { return State().enabled; }

void Haptics::UseBackend(std::unique_ptr<HapticsBackend> backend) { State().backend = std::move(backend); }
void Haptics::SetObserver(Observer observer) { State().observer = std::move(observer); }

// Also destroys the backend the state owned.
void Haptics::Reset() { State() = HapticsState{}; }

}  // namespace engine
