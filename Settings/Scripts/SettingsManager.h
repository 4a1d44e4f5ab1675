#pragma once
#include <string>
#include <vector>

#include "Scripts/Framework/QuelmSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace tavimo {

// The player's music, sound and vibration settings: kept in the preference store, applied
// when the scene starts and switched from the settings pop-up. Sprites are [0] off, [1] on.
class SettingsManager : public QuelmSingleton<SettingsManager> {
public:
    std::vector<engine::Ref<engine::AudioSource>> Musics;
    std::vector<std::string> MusicSprites;
    std::vector<std::string> SFXSprites;
    std::vector<std::string> VibrateSprites;
    // The pop-up's button images; empty until the pop-up first exists.
    engine::Ref<engine::Image> MusicToggleBtnImg;
    engine::Ref<engine::Image> SFXToggleBtnImg;
    engine::Ref<engine::Image> VibrateToggleBtnImg;
    std::string MusicVolumeKey = "music_volume";
    std::string SFXVolumeKey = "sfx_volume";
    std::string VibrateKey = "vibrate";
    static inline float MaxMusicVolume = 1.0f;
    static inline float MaxSFXVolume = 0.8f;
    float MusicVolume = MaxMusicVolume;
    float SFXVolume = MaxSFXVolume;
    bool Vibrate = true;

    void Start() override;  // load, clamp and apply the three settings

    void ToggleMusic();
    void ToggleSFX();
    void ToggleVibrate();
    void ApplyMusicVolume();
    void ApplySFXVolume();
    void ApplyVibrate(bool isStartUp);
    void LoadHapticPrefs();
    void SaveMusicVolume();
    void SaveSFXVolume();
    void SaveVibrate();
    void PrepareForADs();
    void ResumeFromADs();

    static bool IsOn(float volume);

private:
    // The stored volume clamped to [0, max], or `firstRun` written at once when absent.
    static float LoadVolume(const std::string& key, float max, float firstRun);
    static void ShowSprite(const engine::Ref<engine::Image>& img, const std::vector<std::string>& sprites, bool on);
};

}  // namespace tavimo
