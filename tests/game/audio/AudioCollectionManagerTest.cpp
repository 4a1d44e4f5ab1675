/*
 * Tests when a collection of audio sources accepts or drops a play request, then how AudioManager
 * reports requests and which preset a haptic operation plays. MakeCollection builds a collection
 * with silent clips of a chosen length, so how long a voice stays busy is known exactly. Game time
 * moves only by the fixture's ticks, and AdvanceTo and RunFor bring it to the moments where an
 * answer should change.
 */
#include <gtest/gtest.h>

#include "Scripts/Framework/HapticFeedbackManager.h"
#include "Scripts/Game/Audio/AudioManager.h"
#include "engine/loop/Time.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using engine::HapticTypes;

class AudioCollectionManagerTest : public test::GameFixture {
protected:
    // A collection of `voices` sources, each with a clip of `clipSeconds`.
    AudioCollectionManager& MakeCollection(int voices, float clipSeconds, float coolOff = 0.0f) {
        auto& go = scene->CreateGameObject("collection");
        // Kept inactive until the voices exist and CoolOffTime is set, so that the collection
        // wakes with its setup complete.
        go.SetActive(false);
        for (int i = 0; i < voices; ++i)
            go.CreateChild("voice").AddComponent<engine::AudioSource>().clip = engine::AudioClip::Silent("c", clipSeconds);
        auto& collection = go.AddComponent<AudioCollectionManager>();
        collection.CoolOffTime = coolOff;
        go.SetActive(true);
        return collection;
    }
    void AdvanceTo(double time) {
        while (engine::Time::timeAsDouble + 1e-9 < time) Tick();
    }
};

TEST_F(AudioCollectionManagerTest, CoolOffDropsRequestsThatComeTooSoon) {
    auto& c = MakeCollection(3, 0.01f, 0.2f);
    std::vector<bool> played;
    // With a cool-off of 0.2, the request at 1.1 comes 0.1 after the play at 1.0 and is dropped.
    // The one at 1.25 is 0.25 after that play and passes; counted from the dropped request it
    // would be only 0.15 and fail.
    for (double t : {1.0, 1.1, 1.25}) {
        AdvanceTo(t);
        played.push_back(c.PlayAudio());
    }
    EXPECT_EQ(played, (std::vector<bool>{true, false, true}));
    // Two plays move the index from 0 to 2; the dropped request does not move it.
    EXPECT_EQ(c.CurIdx, 2);
}

TEST_F(AudioCollectionManagerTest, APlayAtTimeZeroDoesNotHoldTheNextBack) {
    auto& c = MakeCollection(2, 0.01f, 5.0f);
    EXPECT_TRUE(c.PlayAudio()) << "the first request always plays";
    // A LastPlayTime of 0 counts as no earlier play, which is why the request one tick later
    // passes despite a cool-off of 5 seconds.
    EXPECT_EQ(c.LastPlayTime, 0.0f);
    Tick();
    EXPECT_TRUE(c.PlayAudio());
}

TEST_F(AudioCollectionManagerTest, ABusyNextSourceDropsTheRequest) {
    auto& c = MakeCollection(2, 10.0f);
    EXPECT_EQ(c.Audios.size(), 2u);
    EXPECT_TRUE(c.PlayAudio());
    EXPECT_TRUE(c.PlayAudio());
    EXPECT_FALSE(c.PlayAudio()) << "source 0 still sounds";
    // After two plays the index has wrapped to 0, and the refusal leaves it there, so the same
    // source is tried again next time.
    EXPECT_EQ(c.CurIdx, 0);
    RunFor(10.1);
    EXPECT_TRUE(c.PlayAudio()) << "once the clip is over the source is free";
}

TEST_F(AudioCollectionManagerTest, OnlyActiveSourcesJoinTheCollection) {
    auto& go = scene->CreateGameObject("collection");
    go.SetActive(false);
    go.CreateChild("on").AddComponent<engine::AudioSource>();
    // Switched off before it gets its source, so the collection should find one source, not two.
    go.CreateChild("off").SetActive(false);
    go.GetChild(1).AddComponent<engine::AudioSource>();
    auto& c = go.AddComponent<AudioCollectionManager>();
    go.SetActive(true);
    EXPECT_EQ(c.Audios.size(), 1u);
}

TEST_F(AudioCollectionManagerTest, AnEmptyCollectionReferenceIsSilent) {
    auto& manager = scene->CreateGameObject("audio").AddComponent<AudioManager>();
    std::vector<std::pair<std::string, bool>> requests;
    manager.SoundRequested.Connect([&](const char* op, bool played) { requests.emplace_back(op, played); });
    // PushCollection stays unset: its request must still be reported, with played false.
    manager.PullCollection = &MakeCollection(1, 0.1f);
    manager.PlayPush();
    manager.PlayPull();
    EXPECT_EQ(requests, (std::vector<std::pair<std::string, bool>>{{"PlayPush", false}, {"PlayPull", true}}));
}

// The device is asked for a preset by its number, so each operation's number is the rule.
TEST_F(AudioCollectionManagerTest, HapticOperationsPlayTheirPresets) {
    struct Case {
        void (*play)();
        HapticTypes preset;
        int number;
    };
    const Case cases[] = {
        {&HapticFeedbackManager::PlayHaptic_Success, HapticTypes::Success, 1},
        {&HapticFeedbackManager::PlayHaptic_Warning, HapticTypes::Warning, 2},
        {&HapticFeedbackManager::PlayHaptic_Failure, HapticTypes::Failure, 3},
        {&HapticFeedbackManager::PlayHaptic_Selection, HapticTypes::Selection, 0},
        {&HapticFeedbackManager::PlayHaptic_RigidImpact, HapticTypes::RigidImpact, 7},
        {&HapticFeedbackManager::PlayHaptic_LightImpact, HapticTypes::LightImpact, 4},
        {&HapticFeedbackManager::PlayHaptic_MediumImpact, HapticTypes::MediumImpact, 5},
        {&HapticFeedbackManager::PlayHaptic_HeavyImpact, HapticTypes::HeavyImpact, 6},
    };
    for (const Case& c : cases) {
        c.play();
        EXPECT_EQ(haptics->Played().back(), c.preset);
        // Checked besides the enum value, because a renumbered enum would still pass the
        // comparison above.
        EXPECT_EQ(static_cast<int>(haptics->Played().back()), c.number) << engine::ToString(c.preset);
    }
    EXPECT_EQ(static_cast<int>(HapticTypes::SoftImpact), 8);
    EXPECT_EQ(static_cast<int>(HapticTypes::None), -1);

    engine::Haptics::SetEnabled(false);
    // The table ended with HeavyImpact, so the last entry would look the same whether or not this
    // call played; only the count tells.
    const size_t before = haptics->Played().size();
    HapticFeedbackManager::PlayHaptic_HeavyImpact();
    EXPECT_EQ(haptics->Played().size(), before) << "vibration off plays nothing";
}

}  // namespace
}  // namespace tavimo
