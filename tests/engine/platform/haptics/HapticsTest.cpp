/*
 * Checks the static Haptics interface against a recording backend: which presets reach the device,
 * which reach the observer, and what the enabled flag holds back. The fixture installs a new
 * backend and observer before each test, so a test makes a few calls and then compares the
 * device's list with the observed one. The last test needs no fixture and checks the text given
 * for each preset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/haptics/Haptics.h"

namespace engine {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() {
        // Haptics keeps its state in statics, so one test's settings would carry over into the
        // next without a reset at both ends.
        Haptics::Reset();
        auto backend = std::make_unique<RecordingHapticsBackend>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards.
        device = backend.get();
        Haptics::UseBackend(std::move(backend));
        Haptics::SetObserver([this](HapticTypes preset) { observed.push_back(preset); });
    }
    ~HapticsTest() override { Haptics::Reset(); }

    // Not owned here: ownership went to Haptics, so the test that replaces the backend does not
    // read this again.
    RecordingHapticsBackend* device = nullptr;
    std::vector<HapticTypes> observed;
};

TEST_F(HapticsTest, EnabledByDefaultAndPlaysPresets) {
    EXPECT_TRUE(Haptics::IsEnabled());
    Haptics::Play(HapticTypes::MediumImpact);
    Haptics::Play(HapticTypes::Selection);
    const std::vector<HapticTypes> expected{HapticTypes::MediumImpact, HapticTypes::Selection};
    EXPECT_EQ(device->Played(), expected);
    EXPECT_EQ(observed, expected);
}

TEST_F(HapticsTest, DisabledPlaysNothingUntilEnabledAgain) {
    Haptics::SetEnabled(false);
    // Covers the ten numbers from -1 to 8; the next test takes 9 and -2, one step outside at
    // either end, as unknown.
    for (int n = -1; n <= 8; ++n) Haptics::Play(static_cast<HapticTypes>(n));
    EXPECT_TRUE(device->Played().empty());
    EXPECT_TRUE(observed.empty()) << "the event log hears only what was felt";

    Haptics::SetEnabled(true);
    Haptics::Play(HapticTypes::Selection);
    // One entry, not eleven: plays made while disabled are dropped, not saved up for later.
    EXPECT_EQ(device->Played(), std::vector<HapticTypes>{HapticTypes::Selection});
}

TEST_F(HapticsTest, NoneAndUnknownNumbersPlayNothing) {
    Haptics::Play(HapticTypes::None);
    Haptics::Play(static_cast<HapticTypes>(9));
    Haptics::Play(static_cast<HapticTypes>(-2));
    EXPECT_TRUE(device->Played().empty());
    EXPECT_TRUE(observed.empty());
}

TEST_F(HapticsTest, StopReachesTheDeviceEvenWhileDisabled) {
    Haptics::Stop();
    Haptics::SetEnabled(false);
    Haptics::Stop();
    // One stop came while enabled and one while disabled, and both count.
    EXPECT_EQ(device->StopCount(), 2);
}

TEST_F(HapticsTest, WithoutADeviceTheObserverStillHearsPlays) {
    Haptics::UseBackend(nullptr);
    Haptics::Play(HapticTypes::Failure);
    Haptics::Stop();
    EXPECT_EQ(observed, std::vector<HapticTypes>{HapticTypes::Failure});
}

TEST(HapticTypesTest, NamesAreTheMemberNames) {
    const std::pair<HapticTypes, std::string> cases[] = {
        {HapticTypes::None, "None"},
        {HapticTypes::Selection, "Selection"},
        {HapticTypes::Success, "Success"},
        {HapticTypes::Warning, "Warning"},
        {HapticTypes::Failure, "Failure"},
        {HapticTypes::LightImpact, "LightImpact"},
        {HapticTypes::MediumImpact, "MediumImpact"},
        {HapticTypes::HeavyImpact, "HeavyImpact"},
        {HapticTypes::RigidImpact, "RigidImpact"},
        {HapticTypes::SoftImpact, "SoftImpact"},
        {static_cast<HapticTypes>(42), "Unknown"},
    };
    for (const auto& [preset, name] : cases) EXPECT_EQ(ToString(preset), name) << static_cast<int>(preset);
}

}  // namespace
}  // namespace engine
