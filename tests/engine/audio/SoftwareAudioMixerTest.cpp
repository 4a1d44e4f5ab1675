/*
 * Checks the software mixer by playing sources in a test scene and reading the samples it renders,
 * with no audio device involved. The fixture installs its own mixer as the global one, so
 * AudioSource::Play reaches it, and Render pulls frames by hand while Update passes on later
 * volume changes. Tests render one buffer for a fade or glide to finish before they expect a
 * steady value. The limiter is also tested alone, and most levels elsewhere stay low enough to
 * pass through it unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/audio/SoftwareAudioMixer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SoftwareAudioMixer;

constexpr int kRate = 1000;  // small numbers keep the expected samples readable

// A flat clip makes any output sample equal to the gain times `value`, whatever the playback
// position; Ramp is for tests where the position matters.
std::shared_ptr<const AudioClip> Constant(float value, int samples, int rate = kRate) {
    return std::make_shared<AudioClip>("c", std::vector<float>(static_cast<size_t>(samples), value), rate);
}

std::shared_ptr<const AudioClip> Ramp(int samples) {
    std::vector<float> ramp;
    // Up to 0.5, below the limiter's knee.
    for (int i = 0; i < samples; ++i) ramp.push_back(0.5f * static_cast<float>(i) / static_cast<float>(samples));
    return std::make_shared<AudioClip>("ramp", ramp, kRate);
}

// A mixer installed for the game's sources, rendered by hand as the device would.
class SoftwareAudioMixerTest : public tavimo::test::EngineFixture {
protected:
    SoftwareAudioMixerTest() { engine::AudioMixer::Install(&mixer); }
    ~SoftwareAudioMixerTest() override {
        // The scene goes first, while its sources still have an installed mixer. The global
        // pointer is then cleared before the mixer member is destroyed, and the listener's volume,
        // which is shared between tests, goes back to 1.
        scene.reset();
        engine::AudioMixer::Install(nullptr);
        engine::AudioListener::SetVolume(1.0f);
    }

    AudioSource& Source(std::shared_ptr<const AudioClip> clip, float volume = 1.0f) {
        auto& source = scene->CreateGameObject("source").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.volume = volume;
        return source;
    }

    std::vector<float> Render(int frames) {
        // The -9 filler is far outside the output range, so a frame the mixer failed to write
        // would fail the checks on it.
        std::vector<float> out(static_cast<size_t>(frames), -9.0f);
        mixer.Render(out.data(), frames);
        return out;
    }

    SoftwareAudioMixer mixer{kRate};
};

TEST_F(SoftwareAudioMixerTest, SourcesAreSummedEachAtItsOwnVolume) {
    Source(Constant(0.25f, 100)).Play();
    Source(Constant(0.5f, 100), 0.25f).Play();
    // 0.25 * 1 + 0.5 * 0.25 = 0.375.
    for (float s : Render(50)) EXPECT_FLOAT_EQ(s, 0.375f);
}

struct VolumeCase {
    const char* name;
    float volume;
    float listener;
    bool ignoreListener;
    // The factor expected on the clip's samples at the start; after the listener returns to 1, the
    // test expects `volume` alone.
    float expected;
};
// Lets a failure show the case's name instead of the struct's raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

class MixerVolumeTest : public SoftwareAudioMixerTest, public ::testing::WithParamInterface<VolumeCase> {};

// The listener's volume is read when the source starts and again at every Update.
TEST_P(MixerVolumeTest, TheListenerScalesEverySourceThatDoesNotIgnoreIt) {
    const VolumeCase& c = GetParam();
    AudioSource& source = Source(Constant(0.5f, 1000), c.volume);
    source.ignoreListenerVolume = c.ignoreListener;
    engine::AudioListener::SetVolume(c.listener);
    source.Play();
    // Sample 5 of the very first buffer already has the full factor, so a starting voice takes its
    // volume at once, without a glide. For "Both" that is 0.5 * 0.25 = 0.125.
    EXPECT_FLOAT_EQ(Render(10)[5], 0.5f * c.expected) << "at the start";

    engine::AudioListener::SetVolume(1.0f);
    mixer.Update();
    Render(10);  // the change glides in over one buffer
    EXPECT_FLOAT_EQ(Render(10)[5], 0.5f * c.volume) << "after Update, with the listener back at 1";
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerVolumeTest,
                         ::testing::Values(VolumeCase{"Full", 1.0f, 1.0f, false, 1.0f},
                                           VolumeCase{"HalfSource", 0.5f, 1.0f, false, 0.5f},
                                           VolumeCase{"ListenerAtSoundSetting", 1.0f, 0.8f, false, 0.8f},
                                           VolumeCase{"ListenerOff", 1.0f, 0.0f, false, 0.0f},
                                           VolumeCase{"MusicIgnoresListenerOff", 0.6f, 0.0f, true, 0.6f},
                                           VolumeCase{"Both", 0.5f, 0.5f, false, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoftwareAudioMixerTest, ASourceVolumeChangeTakesEffectAtTheNextUpdateWithoutAJump) {
    AudioSource& music = Source(Constant(0.5f, 1000));
    music.Play();
    Render(10);
    music.volume = 0.0f;
    mixer.Update();
    const std::vector<float> glide = Render(10);
    // The glide starts from the old volume, so there is no step between the two buffers. The
    // 1000-sample clip is far from its end, which leaves the volume as the reason for the silence
    // that follows.
    EXPECT_FLOAT_EQ(glide[0], 0.5f);
    for (size_t i = 1; i < glide.size(); ++i) EXPECT_LT(glide[i], glide[i - 1]) << i;
    for (float s : Render(10)) EXPECT_FLOAT_EQ(s, 0.0f);
    EXPECT_TRUE(music.IsPlaying()) << "a silent source keeps playing";
}

TEST_F(SoftwareAudioMixerTest, ASumAboveTheKneeIsBentAndNeverPassesFullScale) {
    // The plain sum is 0.9, so the result must lie between the knee and 0.9.
    for (int i = 0; i < 3; ++i) Source(Constant(0.3f, 100)).Play();
    const float bent = Render(10)[3];
    EXPECT_GT(bent, engine::SoftLimiter::kKnee);
    EXPECT_LT(bent, 0.9f);
    // Eight more at 0.5 would add 4 to the sum, far above full scale; the first three still have
    // 90 samples left.
    for (int i = 0; i < 8; ++i) Source(Constant(0.5f, 100)).Play();
    for (float s : Render(10)) EXPECT_LE(std::fabs(s), 1.0f);
}

TEST(SoftLimiterTest, PassesQuietSignalsAndBendsLoudOnesSmoothlyBelowOne) {
    for (float x : {0.0f, 0.3f, -0.5f, engine::SoftLimiter::kKnee, -engine::SoftLimiter::kKnee})
        EXPECT_FLOAT_EQ(engine::SoftLimiter::Apply(x), x);
    float previous = engine::SoftLimiter::kKnee;
    // Sweeps upwards in steps of 0.01. The output may not fall, apart from float rounding where
    // the curve is nearly flat, nor rise faster than the input, which rules out a jump at the
    // knee. Negative input must mirror positive input.
    for (float x = 0.81f; x < 20.0f; x += 0.01f) {
        const float y = engine::SoftLimiter::Apply(x);
        EXPECT_GT(y, previous - 1e-7f) << x;
        EXPECT_LT(y - previous, 0.0101f) << "no step at " << x;
        EXPECT_LE(y, 1.0f) << x;
        EXPECT_FLOAT_EQ(engine::SoftLimiter::Apply(-x), -y);
        previous = y;
    }
}

TEST_F(SoftwareAudioMixerTest, ALoopingClipWrapsAroundAndAPlainOneEndsInSilence) {
    AudioSource& looped = Source(Ramp(100));
    looped.loop = true;
    looped.Play();
    const std::vector<float> out = Render(250);
    // A step of 7 does not divide 100, so the samples checked after a wrap differ from those
    // before it: i = 105 reads clip sample 5, which is 0.025.
    for (int i = 0; i < 250; i += 7) EXPECT_FLOAT_EQ(out[static_cast<size_t>(i)], 0.5f * static_cast<float>(i % 100) / 100.0f) << i;
    looped.Stop();

    AudioSource& once = Source(Constant(0.25f, 100));
    Render(20);  // the stopped loop fades out
    once.Play();
    const std::vector<float> end = Render(150);
    // Sample 99 is the clip's last, still at full level, and silence begins exactly at 100.
    EXPECT_FLOAT_EQ(end[99], 0.25f);
    EXPECT_FLOAT_EQ(end[100], 0.0f);
}

TEST_F(SoftwareAudioMixerTest, ASourcePlaysUntilItsClipHasReallySounded) {
    AudioSource& source = Source(Constant(0.25f, 100));
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "before the device has read a sample";
    Render(60);
    EXPECT_TRUE(source.IsPlaying());
    // 120 frames have now been read from a 100-sample clip. The source reports its end without an
    // Update in between.
    Render(60);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "a finished source plays again";
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f);
}

TEST_F(SoftwareAudioMixerTest, AClipAtAnotherRateIsReadAtTheOutputRate) {
    // At half the output rate each clip sample spans two output frames, so 100 samples last 200
    // frames.
    Source(std::make_shared<AudioClip>("half", Ramp(100)->GetSamples(), kRate / 2)).Play();
    const std::vector<float> out = Render(220);
    // Frame 2 is clip sample 1, 0.5 * 1 / 100 = 0.005. Frame 3 is at position 1.5, the mean of
    // 0.005 and 0.01.
    EXPECT_FLOAT_EQ(out[2], 0.005f);
    EXPECT_FLOAT_EQ(out[3], 0.0075f) << "halfway between two samples";
    EXPECT_NE(out[197], 0.0f);
    EXPECT_FLOAT_EQ(out[200], 0.0f);
}

TEST_F(SoftwareAudioMixerTest, StopFadesOutAtOnceAndFreesTheVoice) {
    AudioSource& source = Source(Constant(0.5f, 1000));
    source.Play();
    Render(10);
    source.Stop();
    // The source counts as stopped at once, although its voice still sounds through the fade in
    // the next buffer.
    EXPECT_FALSE(source.IsPlaying());
    const std::vector<float> fade = Render(10);
    EXPECT_FLOAT_EQ(fade[0], 0.5f);
    EXPECT_LT(fade[9], 0.1f);
    for (float s : Render(10)) EXPECT_FLOAT_EQ(s, 0.0f);
}

TEST_F(SoftwareAudioMixerTest, VoicesAreReusedAndAPlayBeyondTheLastVoiceIsDropped) {
    std::vector<AudioSource*> sources;
    // The `<=` makes one source more than there are voices. They are played in order, so the last
    // one finds none free.
    for (size_t i = 0; i <= engine::kMixerVoices; ++i) sources.push_back(&Source(Constant(0.01f, 50)));
    for (AudioSource* s : sources) s->Play();
    EXPECT_TRUE(sources[engine::kMixerVoices - 1]->IsPlaying());
    EXPECT_FALSE(sources[engine::kMixerVoices]->IsPlaying()) << "no voice left";
    Render(60);
    mixer.Update();
    // Each round runs 60 frames, past the end of the 50-sample clips, and then updates. Voices
    // that were not given back would run out over the rounds and leave none for the last Play.
    for (int round = 0; round < 3; ++round) {
        for (AudioSource* s : sources) s->Play();
        Render(60);
        mixer.Update();
    }
    sources[0]->Play();
    EXPECT_TRUE(sources[0]->IsPlaying()) << "finished voices were freed";
}

TEST_F(SoftwareAudioMixerTest, ASourceWhoseClipIsSwappedWhileSoundingPlaysTheNewOne) {
    AudioSource& source = Source(Constant(0.5f, 1000));
    source.Play();
    Render(10);
    source.clip = Constant(0.125f, 1000);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Render(10);  // the old clip fades out under the new one
    // A voice still playing the old clip would add 0.5 to this sample and give 0.625.
    EXPECT_FLOAT_EQ(Render(10)[5], 0.125f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SoftwareAudioMixerTest, TheVoiceOfADestroyedSourceStops) {
    AudioSource& source = Source(Constant(0.5f, 1000));
    source.Play();
    Render(10);
    // `source` dangles from here on, so the rest of the test uses the mixer alone.
    engine::DestroyImmediate(&source.GetGameObject());
    mixer.Update();
    // Leaves one buffer for the voice to fall silent. The clip has about 980 samples left, so the
    // silence checked next cannot come from reaching its end.
    Render(10);
    for (float s : Render(10)) EXPECT_FLOAT_EQ(s, 0.0f);
}

}  // namespace
