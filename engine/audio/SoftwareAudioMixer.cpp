#include "engine/audio/SoftwareAudioMixer.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void SoftwareAudioMixer::PullReports() const {
    const std::lock_guard<std::mutex> lock(exchange_);
    reports_ = sharedReports_;
}

void SoftwareAudioMixer::Publish() {
    const std::lock_guard<std::mutex> lock(exchange_);
    sharedOrders_ = orders_;
}

void SoftwareAudioMixer::Render(float* out, int frames) {
    {
        const std::lock_guard<std::mutex> lock(exchange_);
        audioOrders_ = sharedOrders_;
    }
    renderer_.Render(audioOrders_, audioReports_, out, frames);
    const std::lock_guard<std::mutex> lock(exchange_);
    sharedReports_ = audioReports_;
}

// Free once the audio thread has taken on the voice's latest order and gone silent.
bool SoftwareAudioMixer::IsFree(std::size_t v) const {
    return !slots_[v].clip || (reports_[v].generation == orders_[v].generation && reports_[v].finished);
}

bool SoftwareAudioMixer::IsSounding(std::size_t v) const { return orders_[v].samples && !IsFree(v); }

int SoftwareAudioMixer::FindSlot(const AudioSource& source) const {
    for (std::size_t v = 0; v < kMixerVoices; ++v)
        if (slots_[v].clip && slots_[v].source.Get() == &source) return static_cast<int>(v);
    return -1;
}

int SoftwareAudioMixer::TakeFreeSlot() {
    for (std::size_t v = 0; v < kMixerVoices; ++v) {
        if (!IsFree(v)) continue;
        slots_[v] = Slot{};
        return static_cast<int>(v);
    }
    return -1;
}

void SoftwareAudioMixer::Start(std::size_t v, AudioSource& source) {
    slots_[v] = {Ref<AudioSource>(&source), source.clip};
    const std::vector<float>& samples = source.clip->GetSamples();
    orders_[v] = {samples.data(), samples.size(), source.clip->GetSampleRate(), source.GetEffectiveVolume(), source.loop,
                  orders_[v].generation + 1};
}

void SoftwareAudioMixer::StopVoice(std::size_t v) {
    if (!orders_[v].samples) return;
    orders_[v] = VoiceOrder{nullptr, 0, 0, 0.0f, false, orders_[v].generation + 1};
}

// A restart keeps the source's voice when the clip is the same, or when the voice is
// silent already; a source whose clip was swapped while sounding lets the old voice
// fade out and takes a fresh one, so the old clip is never dropped under the audio thread.
void SoftwareAudioMixer::Play(AudioSource& source) {
    if (!source.clip) return;
    PullReports();
    int v = FindSlot(source);
    if (v >= 0 && !IsFree(static_cast<std::size_t>(v)) && slots_[static_cast<std::size_t>(v)].clip != source.clip) {
        Slot& old = slots_[static_cast<std::size_t>(v)];
        StopVoice(static_cast<std::size_t>(v));
        // It only holds the old clip now, until the audio thread lets go of it.
        old.source.Reset();
        v = -1;
    }
    if (v < 0) v = TakeFreeSlot();
    if (v >= 0) Start(static_cast<std::size_t>(v), source);
    Publish();
}

void SoftwareAudioMixer::Stop(AudioSource& source) {
    const int v = FindSlot(source);
    if (v < 0) return;
    StopVoice(static_cast<std::size_t>(v));
    Publish();
}

bool SoftwareAudioMixer::IsPlaying(const AudioSource& source) const {
    PullReports();
    const int v = FindSlot(source);
    return v >= 0 && IsSounding(static_cast<std::size_t>(v));
}

void SoftwareAudioMixer::Update() {
    PullReports();
    for (std::size_t v = 0; v < kMixerVoices; ++v) {
        Slot& slot = slots_[v];
        if (!slot.clip) continue;
        if (IsFree(v)) {
            slot = Slot{};
        } else if (AudioSource* source = slot.source.Get()) {
            orders_[v].gain = source->GetEffectiveVolume();
            orders_[v].loop = source->loop;
        } else {
            StopVoice(v);
        }
    }
    Publish();
}

}  // namespace engine
