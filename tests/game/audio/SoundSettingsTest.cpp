#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Scripts/Game/Audio/AudioManager.h"
#include "Settings/Scripts/SettingsManager.h"
#include "app/scene/GameContent.h"
#include "app/scene/MainScene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoftwareAudioMixer.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

// The real scene with its real sounds on a mixer that is rendered by hand, once a frame,
// as the device would pull it.
class SoundSettingsTest : public test::GameFixture {
protected:
    SoundSettingsTest() : content(GameContent::Load(GameContent::DefaultFolder() / "levels")) {
        engine::AudioMixer::Install(&mixer);
        content->Sounds().LoadFrom(GameContent::DefaultFolder() / "audio");
        MainScene::Build(*scene, *content).root->SetActive(true);
        Frame();
    }
    ~SoundSettingsTest() override {
        scene.reset();
        engine::AudioMixer::Install(nullptr);
    }

    // One frame of the game, then what the device hears in the next two buffers (the
    // first glides to the new volumes): the loudest sample of the second.
    float Frame() {
        Tick();
        mixer.Update();
        std::vector<float> buffer(512);
        mixer.Render(buffer.data(), 512);
        mixer.Render(buffer.data(), 512);
        float loudest = 0.0f;
        for (float s : buffer) loudest = std::fmax(loudest, std::fabs(s));
        return loudest;
    }

    std::unique_ptr<GameContent> content;
    engine::SoftwareAudioMixer mixer{kEffectSampleRate};
};

TEST_F(SoundSettingsTest, TheMusicAndSoundSwitchesSilenceTheirOwnSoundAtOnce) {
    SettingsManager& settings = SettingsManager::Instance();
    EXPECT_GT(Frame(), 0.001f) << "the music plays from the start";
    settings.ToggleMusic();
    EXPECT_EQ(Frame(), 0.0f) << "music off";

    AudioManager::Instance().PlayBallCollect();
    EXPECT_GT(Frame(), 0.001f) << "effects still sound";
    settings.ToggleSFX();
    for (int i = 0; i < 10; ++i) Frame();  // the collect sound is over
    AudioManager::Instance().PlayBallPop();
    EXPECT_EQ(Frame(), 0.0f) << "sound off";

    settings.ToggleMusic();
    EXPECT_GT(Frame(), 0.001f) << "music back on, whatever the sound switch says";
}

}  // namespace
}  // namespace tavimo
