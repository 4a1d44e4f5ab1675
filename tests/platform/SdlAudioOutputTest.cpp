/*
 * Plays short clips through the SDL output and checks who moves them forward: the device's own
 * pulls in real time while it is open, or the null mixer in game time when it is closed or could
 * not open. SDL_Delay lets real time pass without game time, and RunFor advances game time, so
 * each check can tell the two apart.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioOutput.h"
#include "tests/support/CaptureStderr.h"
#include "tests/support/EngineFixture.h"

namespace tavimo {
namespace {

// A device of SDL's own that discards what it plays, or a driver that does not exist.
class SdlAudioOutputTest : public test::EngineFixture {
protected:
    // SDL reads the driver name when its audio starts, so it has to be in the environment before
    // Open.
    explicit SdlAudioOutputTest(const char* driver = "dummy") { setenv("SDL_AUDIODRIVER", driver, 1); }
    // The device is closed before the scene goes, since it pulls from sources that the scene owns.
    ~SdlAudioOutputTest() override {
        output.Close();
        scene.reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    // A mono-rate clip at 22050 samples per second: 0.05 s gives 1102 samples, the fraction being
    // cut off.
    engine::AudioSource& Source(float seconds) {
        auto& source = scene->CreateGameObject("source").AddComponent<engine::AudioSource>();
        source.clip = std::make_shared<engine::AudioClip>("tone", std::vector<float>(static_cast<size_t>(seconds * 22050), 0.1f), 22050);
        return source;
    }

    engine::SdlAudioOutput output;
};

TEST_F(SdlAudioOutputTest, TheDevicePullsSourcesToTheirEndAndClosingPutsTheNullMixerBack) {
    ASSERT_TRUE(output.Open());
    EXPECT_GT(output.GetSampleRate(), 0);
    engine::AudioSource& source = Source(0.05f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Game time stands still here: only the device's pulls can end the sound.
    for (int i = 0; i < 500 && source.IsPlaying(); ++i) SDL_Delay(10);
    // The wait is bounded at 500 times 10 ms, so a device that never pulls fails here after about
    // 5 s and does not hang the run.
    EXPECT_FALSE(source.IsPlaying());

    output.SetPaused(true);
    source.Play();
    // Twice the clip's 50 ms, so a device that was still pulling would have finished it.
    SDL_Delay(100);
    EXPECT_TRUE(source.IsPlaying()) << "a paused device holds its voices";
    output.SetPaused(false);
    output.Close();
    // Closing twice must do no harm, as the fixture's destructor closes once more.
    output.Close();
    EXPECT_FALSE(output.IsOpen());
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "the audio system is left as it was found";
    EXPECT_TRUE(source.IsPlaying()) << "back on the null mixer, timed in game time";
    RunFor(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

class NoAudioDeviceTest : public SdlAudioOutputTest {
protected:
    NoAudioDeviceTest() : SdlAudioOutputTest("no-such-driver") {}
};

// Two failed openings give a single line of warning, and pausing or updating the unopened output
// adds none. The 0.5 s clip is still playing after 0.3 s of game time and has ended after 0.6 s.
TEST_F(NoAudioDeviceTest, WithoutADeviceTheGameWarnsOnceAndPlaysSilentlyInGameTime) {
    test::CaptureStderr err;
    EXPECT_FALSE(output.Open());
    EXPECT_FALSE(output.Open());
    output.SetPaused(true);
    output.Update();
    EXPECT_EQ(err.LineCount(), 1) << err.Text();
    EXPECT_NE(err.Text().find("no sound"), std::string::npos) << err.Text();

    engine::AudioSource& source = Source(0.5f);
    source.Play();
    RunFor(0.3);
    EXPECT_TRUE(source.IsPlaying());
    RunFor(0.3);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace tavimo
