/*
 * Holds music, effects and vibration state and carries it to the preference store, the button
 * images and the engine. A toggle changes the member, saves it and then applies it; the Apply
 * methods read the members and never the store. Because of that split, an advert can silence the
 * engine directly and the unchanged members can be applied again afterwards.
 */
#include "Settings/Scripts/SettingsManager.h"

#include <algorithm>
#include <limits>

#include "Scripts/Framework/HapticFeedbackManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/haptics/Haptics.h"
#include "engine/platform/prefs/PlayerPrefs.h"

namespace tavimo {

using engine::PlayerPrefs;

void SettingsManager::Start() {
    // Sound effects scale with the listener; music must not, or the sound switch would mute it.
    for (auto& music : Musics)
        if (music) music->ignoreListenerVolume = true;
    MusicVolume = LoadVolume(MusicVolumeKey, MaxMusicVolume, MaxMusicVolume);
    // A first run plays effects at 1.0; the stored 1.0 is clamped to the maximum afterwards.
    SFXVolume = LoadVolume(SFXVolumeKey, MaxSFXVolume, 1.0f);
    // This applies the vibration state as well, so Start has no separate ApplyVibrate call.
    LoadHapticPrefs();
    ApplyMusicVolume();
    ApplySFXVolume();
}

float SettingsManager::LoadVolume(const std::string& key, float max, float firstRun) {
    // Writing the value creates the key, so the next start takes the clamping path: with a maximum
    // of 0.8, effects return 1.0 now and 0.8 then.
    if (!PlayerPrefs::HasKey(key)) {
        PlayerPrefs::SetFloat(key, firstRun);
        return firstRun;
    }
    return std::clamp(PlayerPrefs::GetFloat(key), 0.0f, max);
}

// The smallest positive float already counts as on; zero, negative values and NaN count as off.
bool SettingsManager::IsOn(float volume) { return volume >= std::numeric_limits<float>::denorm_min(); }

void SettingsManager::ShowSprite(const engine::Ref<engine::Image>& img, const std::vector<std::string>& sprites,
                                 bool on) {
    const size_t idx = on ? 1 : 0;
    if (img && idx < sprites.size()) img->SetSprite(sprites[idx]);
}

void SettingsManager::ToggleMusic() {
    // The earlier level is not remembered: 0.3 goes to 0, and the next toggle gives
    // MaxMusicVolume.
    MusicVolume = IsOn(MusicVolume) ? 0.0f : MaxMusicVolume;
    SaveMusicVolume();
    ApplyMusicVolume();
}

void SettingsManager::ToggleSFX() {
    SFXVolume = IsOn(SFXVolume) ? 0.0f : MaxSFXVolume;
    SaveSFXVolume();
    ApplySFXVolume();
}

void SettingsManager::ToggleVibrate() {
    Vibrate = !Vibrate;
    SaveVibrate();
    ApplyVibrate(false);
}

void SettingsManager::ApplyMusicVolume() {
    ShowSprite(MusicToggleBtnImg, MusicSprites, IsOn(MusicVolume));
    for (auto& music : Musics)
        if (music) music->volume = MusicVolume;
}

void SettingsManager::ApplySFXVolume() {
    ShowSprite(SFXToggleBtnImg, SFXSprites, IsOn(SFXVolume));
    engine::AudioListener::SetVolume(SFXVolume);
}

void SettingsManager::ApplyVibrate(bool isStartUp) {
    engine::Haptics::SetEnabled(Vibrate);
    ShowSprite(VibrateToggleBtnImg, VibrateSprites, Vibrate);
    // After the flag is on, so that the confirmation is felt.
    if (Vibrate && !isStartUp) HapticFeedbackManager::PlayHaptic_Selection();
}

void SettingsManager::LoadHapticPrefs() {
    // A missing key means on, and unlike the volumes nothing is written until the first toggle.
    Vibrate = !PlayerPrefs::HasKey(VibrateKey) || PlayerPrefs::GetInt(VibrateKey) != 0;
    ApplyVibrate(true);
}

void SettingsManager::SaveMusicVolume() { PlayerPrefs::SetFloat(MusicVolumeKey, MusicVolume); }
void SettingsManager::SaveSFXVolume() { PlayerPrefs::SetFloat(SFXVolumeKey, SFXVolume); }
void SettingsManager::SaveVibrate() { PlayerPrefs::SetInt(VibrateKey, Vibrate ? 1 : 0); }

// Silences music and vibration for an advert without touching the stored settings.
void SettingsManager::PrepareForADs() {
    // MusicVolume keeps its value here, which is what ResumeFromADs puts back.
    for (auto& music : Musics)
        if (music) music->volume = 0.0f;
    engine::Haptics::Stop();
    engine::Haptics::SetEnabled(false);
}

void SettingsManager::ResumeFromADs() {
    ApplyMusicVolume();
    // Passing true restores vibration without the confirmation pulse of a toggle.
    ApplyVibrate(true);
}

}  // namespace tavimo
