/*
 * Checks the audio files shipped with the game against the sound catalogue, then the loader and
 * the scene that use them. The fixture loads the shipped folder anew for each test and keeps the
 * clips, the number of files loaded and the text printed to stderr, which the tests compare with
 * kSoundEffects and kMusic. Another test spoils a temporary copy of the folder to see what takes a
 * bad file's place. The last one builds the main scene and looks at the clips its audio sources
 * were given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/scene/GameContent.h"
#include "app/look/GameSounds.h"
#include "app/look/SoundCatalog.h"
#include "app/scene/MainScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "tests/support/CaptureStderr.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = GameContent::DefaultFolder() / "audio";

class ShippedSoundsTest : public ::testing::Test {
protected:
    // The stderr text is copied into a member because the capture ends with the constructor,
    // before a test body runs.
    ShippedSoundsTest() {
        test::CaptureStderr err;
        loaded = sounds.LoadFrom(kShipped);
        warnings = err.Text();
    }
    GameSounds sounds;
    int loaded = 0;
    std::string warnings;
};

// A headless run times every sound by the catalogue; where it is heard the file must last
// just as long, or the two ways of playing would drop different requests.
TEST_F(ShippedSoundsTest, EveryTakeLoadsAndLastsWhatTheCatalogueSays) {
    EXPECT_TRUE(warnings.empty()) << warnings;
    // Starts at one for the music, since the loop counts only the takes of effects.
    int files = 1;
    for (std::size_t i = 0; i < GameSounds::kEffects; ++i) {
        const SoundEffectSpec& spec = kSoundEffects[i];
        ASSERT_EQ(sounds.Effect(i).size(), static_cast<std::size_t>(spec.variations));
        for (const GameSounds::Clip& take : sounds.Effect(i)) {
            EXPECT_EQ(take->GetSampleRate(), kEffectSampleRate) << spec.name;
            // The tolerance is one sample period, so rounding a length to whole samples passes.
            EXPECT_NEAR(take->GetLength(), spec.seconds, 1.0 / kEffectSampleRate) << spec.name;
            ++files;
        }
    }
    EXPECT_EQ(loaded, files);
    EXPECT_NEAR(sounds.Music()->GetLength(), kMusic.seconds, 1.0 / kMusic.sampleRate);
}

TEST_F(ShippedSoundsTest, EffectsStartAndEndInSilenceAndNoFileReachesFullScale) {
    for (std::size_t i = 0; i < GameSounds::kEffects; ++i) {
        for (const GameSounds::Clip& take : sounds.Effect(i)) {
            const auto& s = take->GetSamples();
            EXPECT_LT(std::fabs(s.front()), 0.01f) << kSoundEffects[i].name << " starts with a click";
            EXPECT_LT(std::fabs(s.back()), 0.01f) << kSoundEffects[i].name << " ends with a click";
            // An assertion, so that a loud file stops the test at its first bad sample instead of
            // reporting thousands.
            for (float x : s) ASSERT_LT(std::fabs(x), 0.95f) << kSoundEffects[i].name;
        }
    }
}

// Across the loop point the wave moves as it does anywhere else: no step, no kink.
TEST_F(ShippedSoundsTest, TheMusicLoopsWithoutASeam) {
    const auto& s = sounds.Music()->GetSamples();
    const std::size_t n = s.size();
    float largestStep = 0.0f;
    float largestBend = 0.0f;
    // A step is the difference of two neighbours, a bend the change from one step to the next:
    // 0.1, 0.2, 0.3 bends by 0, while 0.1, 0.2, 0.1 bends by 0.1 - 0.4 + 0.1 = -0.2. The largest
    // of each within the track is the measure for the wrap.
    for (std::size_t i = 2; i < n; ++i) {
        largestStep = std::fmax(largestStep, std::fabs(s[i] - s[i - 1]));
        largestBend = std::fmax(largestBend, std::fabs(s[i] - 2 * s[i - 1] + s[i - 2]));
    }
    // Joining the last sample to the first makes one new step and two new bends, one centred on
    // the last sample and one on the first.
    EXPECT_LE(std::fabs(s[0] - s[n - 1]), largestStep);
    EXPECT_LE(std::fabs(s[0] - 2 * s[n - 1] + s[n - 2]), largestBend);
    EXPECT_LE(std::fabs(s[1] - 2 * s[0] + s[n - 1]), largestBend);
    // The loop is not simply silent at its ends, which would hide a seam.
    EXPECT_GT(std::fabs(s[0]), 0.001f);
}

// The web build downloads every file; the sounds must stay a small part of its budget.
TEST(ShippedSoundsSizeTest, TheAudioFolderStaysUnder400Kilobytes) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(kShipped)) bytes += entry.file_size();
    EXPECT_LT(bytes, 400u * 1024u);
}

TEST(GameSoundsTest, ADamagedOrMissingFileStaysSilentWithOneLineNamingItAndTheRestLoad) {
    const test::TempDir temp;
    fs::copy(kShipped, temp.Path(), fs::copy_options::recursive);
    // Take 1 is the second, so effect 3 needs at least two takes; take 0 stays whole to show that
    // the damage does not spread.
    const fs::path damaged = temp.Path() / EffectFileName(kSoundEffects[3], 1);
    test::TempDir::WriteText(damaged, "RIFF\x10\0\0\0WAVEjunk");
    fs::remove(temp.Path() / MusicFileName());

    GameSounds sounds;
    test::CaptureStderr err;
    const int loaded = sounds.LoadFrom(temp.Path());
    EXPECT_EQ(err.LineCount(), 2) << err.Text();
    EXPECT_NE(err.Text().find(damaged.string() + ": at byte "), std::string::npos) << err.Text();
    EXPECT_NE(err.Text().find(MusicFileName()), std::string::npos) << err.Text();

    const GameSounds::Clip& kept = sounds.Effect(3)[1];
    EXPECT_NEAR(kept->GetLength(), kSoundEffects[3].seconds, 1e-3) << "a silent clip of the catalogue's length";
    EXPECT_EQ(sounds.Effect(3)[0]->GetSampleRate(), kEffectSampleRate) << "the other take loaded";
    // Missing music gets the catalogue's headlessSeconds, not the length of the real track.
    EXPECT_NEAR(sounds.Music()->GetLength(), kMusic.headlessSeconds, 1e-3);
    int files = 1;
    for (const SoundEffectSpec& spec : kSoundEffects) files += spec.variations;
    // The damaged take and the removed music do not count as loaded, though each still has a clip
    // in its place.
    EXPECT_EQ(loaded, files - 2);
}

}  // namespace
}  // namespace tavimo

namespace tavimo {
namespace {

class SceneSoundsTest : public test::GameFixture {};

TEST_F(SceneSoundsTest, TheSceneDealsTheTakesRoundTheVoicesAndStartsTheMusicOnItsOwn) {
    auto content = GameContent::Load(GameContent::DefaultFolder() / "levels");
    content->Sounds().LoadFrom(kShipped);
    MainScene::Build(*scene, *content).root->SetActive(true);
    Tick();

    // The index is tied to the name by the next line, so reordering the catalogue fails here and
    // not in the comparison of takes.
    const std::size_t collect = 5;
    ASSERT_STREQ(kSoundEffects[collect].name, "BallCollect");
    const auto& takes = content->Sounds().Effect(collect);
    std::vector<const engine::AudioClip*> dealt;
    for (auto* source : scene->Find("BallCollect")->GetComponentsInChildren<engine::AudioSource>())
        dealt.push_back(source->clip.get());
    // Four voices share three takes, so the fourth voice wraps round to take 0. The comparison is
    // by pointer: the sources must hold the very clips that content owns.
    EXPECT_EQ(dealt, (std::vector<const engine::AudioClip*>{takes[0].get(), takes[1].get(), takes[2].get(), takes[0].get()}));

    auto* music = scene->Find("Music")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(music->clip, content->Sounds().Music());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->loop);
}

}  // namespace
}  // namespace tavimo
