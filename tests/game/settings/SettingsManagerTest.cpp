/*
 * Drives a SettingsManager on a bare scene and checks what it reads from the stored preferences,
 * what it passes on to the music source, the listener volume, the haptics and the button images,
 * and what it writes back. Preferences are set before StartSettings, because the manager picks
 * them up in its start step; the toggles then act on the running manager. NewScene swaps the scene
 * but keeps the preferences, which is how a relaunch is played through. The listener volume and
 * the haptics switch are reached through static calls, so they are shared by all objects of a
 * test.
 */
#include <gtest/gtest.h>

#include "Settings/Scripts/SettingsManager.h"
#include "engine/audio/AudioListener.h"
#include "tests/support/CaseName.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using engine::HapticTypes;
using engine::PlayerPrefs;

class SettingsManagerTest : public test::GameFixture {
protected:
    // The listener volume is static and would outlast the scene, so a test that muted it would
    // leave the next one starting silent.
    ~SettingsManagerTest() override { engine::AudioListener::SetVolume(1.0f); }

    // A settings manager with one music source and the three button images, started.
    SettingsManager& StartSettings() {
        auto& go = scene->CreateGameObject("settings");
        // The object stays inactive until the music source and the sprites are in place, so that
        // the manager does not start half filled. SetActive(true) followed by one tick then starts
        // it.
        go.SetActive(false);
        music = &go.CreateChild("music").AddComponent<engine::AudioSource>();
        auto& mgr = go.AddComponent<SettingsManager>();
        mgr.Musics = {music};
        mgr.MusicSprites = {"music_off", "music_on"};
        mgr.SFXSprites = {"sfx_off", "sfx_on"};
        mgr.VibrateSprites = {"vib_off", "vib_on"};
        musicImg = &go.CreateChild("m").AddComponent<engine::Image>();
        sfxImg = &go.CreateChild("s").AddComponent<engine::Image>();
        vibImg = &go.CreateChild("v").AddComponent<engine::Image>();
        go.SetActive(true);
        Tick();  // the scene-start step
        // The images are attached only after the start step, so starting up does not depend on
        // them. The tests therefore look at a sprite only after a toggle has set it.
        mgr.MusicToggleBtnImg = musicImg;
        mgr.SFXToggleBtnImg = sfxImg;
        mgr.VibrateToggleBtnImg = vibImg;
        return mgr;
    }

    // A new scene on the same stored preferences, as the next launch sees them.
    void NewScene() {
        // The loop is built on the scene and so goes before it. From here on the old manager
        // reference and the four pointers below are dangling until StartSettings is called again.
        loop.reset();
        scene.reset();
        physics.reset();
        scene = std::make_unique<engine::Scene>();
        loop = std::make_unique<engine::FrameLoop>(*scene);
        physics = std::make_unique<engine::PhysicsWorld2D>(*scene);
        // The new loop comes without a physics hook, so it has to be connected again. The lambda
        // looks up the physics member at each step and not the world that existed when it was
        // made.
        loop->onPhysicsStep = [this](float dt) { physics->Step(dt); };
    }

    // Set by StartSettings and null before it; the objects belong to the scene.
    engine::AudioSource* music = nullptr;
    engine::Image* musicImg = nullptr;
    engine::Image* sfxImg = nullptr;
    engine::Image* vibImg = nullptr;
};

TEST_F(SettingsManagerTest, AFreshInstallPlaysEverythingAndStoresBothVolumes) {
    SettingsManager& s = StartSettings();
    EXPECT_FLOAT_EQ(s.MusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(s.SFXVolume, 1.0f) << "the first run plays effects at 1.0, not the 0.8 maximum";
    EXPECT_TRUE(s.Vibrate);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_TRUE(music->ignoreListenerVolume);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);
    EXPECT_TRUE(engine::Haptics::IsEnabled());
    // The fallback of -1 lies outside the volume range, so a key that was never written cannot
    // pass for a stored volume. Both volumes are written on the first start, while the vibration
    // key stays absent until it is toggled.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_volume", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sfx_volume", -1.0f), 1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("vibrate"));
    EXPECT_TRUE(haptics->Played().empty()) << "scene start plays no haptic";
}

// The two stored volumes, then the values expected after loading. Music is limited to 0..1 and
// effects to 0..0.8.
struct StoredVolumes {
    float music, sfx, expectMusic, expectSfx;
};
// GoogleTest finds this overload by its name and uses it to print the case when a test fails.
void PrintTo(const StoredVolumes& c, std::ostream* os) { *os << "music " << c.music << ", sfx " << c.sfx; }

class StoredVolumeTest : public SettingsManagerTest, public ::testing::WithParamInterface<StoredVolumes> {};

// The effects volume reaches the listener and the music volume reaches the source, so both the
// field and its target are checked. A stored music volume of 5.0 comes out as 1.0, and -0.3 comes
// out as 0.
TEST_P(StoredVolumeTest, StoredVolumesAreClampedToTheirMaximum) {
    PlayerPrefs::SetFloat("music_volume", GetParam().music);
    PlayerPrefs::SetFloat("sfx_volume", GetParam().sfx);
    SettingsManager& s = StartSettings();
    EXPECT_FLOAT_EQ(s.MusicVolume, GetParam().expectMusic);
    EXPECT_FLOAT_EQ(s.SFXVolume, GetParam().expectSfx);
    EXPECT_FLOAT_EQ(music->volume, GetParam().expectMusic);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), GetParam().expectSfx);
}

// The first case follows from a fresh install: that run stores 1.0 for effects, and the next load
// brings it down to 0.8.
INSTANTIATE_TEST_SUITE_P(Cases, StoredVolumeTest,
                         ::testing::Values(StoredVolumes{1.0f, 1.0f, 1.0f, 0.8f},  // the second run
                                           StoredVolumes{5.0f, 0.5f, 1.0f, 0.5f},
                                           StoredVolumes{-0.3f, 0.0f, 0.0f, 0.0f}),
    test::CaseNames([](const StoredVolumes& c) { return test::Words("music", c.music, "sfx", c.sfx); }));

TEST_F(SettingsManagerTest, StoredVibrationCountsAsOnForAnyNonZero) {
    for (auto [stored, on] : {std::pair{7, true}, std::pair{0, false}}) {
        PlayerPrefs::SetInt("vibrate", stored);
        // A manager without a game object is enough here, since LoadHapticPrefs is called directly
        // and no start step is needed.
        SettingsManager s;
        s.LoadHapticPrefs();
        EXPECT_EQ(s.Vibrate, on) << stored;
        EXPECT_EQ(engine::Haptics::IsEnabled(), on) << stored;
    }
}

// Switching off stores 0, so the earlier volume is not kept anywhere in the preferences; switching
// on goes to the maximum, 1.0.
TEST_F(SettingsManagerTest, MusicToggledTwiceComesBackAtFullVolumeAndPersists) {
    SettingsManager& s = StartSettings();
    s.ToggleMusic();
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_EQ(musicImg->GetSprite(), "music_off");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_volume", -1.0f), 0.0f);
    s.ToggleMusic();
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_EQ(musicImg->GetSprite(), "music_on");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_volume", -1.0f), 1.0f);
}

TEST_F(SettingsManagerTest, SoundToggledTwiceReturnsToTheMaximumAndLeavesMusicAlone) {
    SettingsManager& s = StartSettings();
    s.ToggleSFX();
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.0f);
    EXPECT_EQ(sfxImg->GetSprite(), "sfx_off");
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    // The listener is at 0 at this point, so an effective volume of 1.0 shows that the mute does
    // not reach the music.
    EXPECT_FLOAT_EQ(music->GetEffectiveVolume(), 1.0f) << "music ignores the listener volume";
    s.ToggleSFX();
    EXPECT_FLOAT_EQ(s.SFXVolume, 0.8f) << "1.0 before, the maximum after";
    EXPECT_EQ(sfxImg->GetSprite(), "sfx_on");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sfx_volume", -1.0f), 0.8f);
}

// Only the change from off to on plays a haptic. The list is still empty after the first toggle
// and holds a single Selection after the second.
TEST_F(SettingsManagerTest, SwitchingVibrationOnIsConfirmedAndOffIsSilent) {
    SettingsManager& s = StartSettings();
    s.ToggleVibrate();
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    EXPECT_EQ(vibImg->GetSprite(), "vib_off");
    EXPECT_EQ(PlayerPrefs::GetInt("vibrate", -1), 0);
    EXPECT_TRUE(haptics->Played().empty());
    s.ToggleVibrate();
    EXPECT_TRUE(engine::Haptics::IsEnabled());
    EXPECT_EQ(vibImg->GetSprite(), "vib_on");
    EXPECT_EQ(PlayerPrefs::GetInt("vibrate", -1), 1);
    EXPECT_EQ(haptics->Played(), std::vector<HapticTypes>{HapticTypes::Selection});
}

TEST_F(SettingsManagerTest, ToggledSettingsAreWhatTheNextLaunchStartsWith) {
    SettingsManager& s = StartSettings();
    s.ToggleMusic();
    s.ToggleSFX();
    s.ToggleVibrate();
    NewScene();
    SettingsManager& again = StartSettings();
    // StartSettings has pointed music at the new scene's source, so these checks read the second
    // launch. The reference s must not be used after NewScene.
    EXPECT_FLOAT_EQ(again.MusicVolume, 0.0f);
    EXPECT_FLOAT_EQ(again.SFXVolume, 0.0f);
    EXPECT_FALSE(again.Vibrate);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_FALSE(engine::Haptics::IsEnabled());
}

// The advert mutes the outputs only: the field and the stored value stay at 1.0, and that is what
// ResumeFromADs can restore from. A pause that wrote 0 to the preferences would leave the game
// mute after a relaunch.
TEST_F(SettingsManagerTest, AnAdvertSilencesMusicAndHapticsWithoutChangingTheSettings) {
    SettingsManager& s = StartSettings();
    s.PrepareForADs();
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    EXPECT_EQ(haptics->StopCount(), 1);
    EXPECT_FLOAT_EQ(s.MusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_volume", -1.0f), 1.0f);
    s.ResumeFromADs();
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_TRUE(engine::Haptics::IsEnabled());
    EXPECT_TRUE(haptics->Played().empty()) << "resuming is not a switch-on";
}

}  // namespace
}  // namespace tavimo
