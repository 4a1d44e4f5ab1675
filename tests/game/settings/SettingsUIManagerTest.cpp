/*
 * Exercises the settings pop-up through its public calls on objects built by hand, and checks the
 * sprites, labels, stored preferences and level state that result. Tests of the toggle buttons
 * start a SettingsManager first, then build the pop-up and call Init, which ties the two together.
 * The level-jump tests instead launch the game into play and watch which levels it starts. Parsing
 * of the typed level number is checked on its own, without a scene.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/Common/RefGOManager.h"
#include "Settings/Scripts/SettingsManager.h"
#include "Settings/Scripts/SettingsUIManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/window/Application.h"
#include "tests/support/CaseName.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using engine::PlayerPrefs;

class SettingsUIManagerTest : public test::GameFixture {
protected:
    // Both values are static and outlive a test, so one changed here would otherwise carry over
    // into the next test.
    ~SettingsUIManagerTest() override {
        Constants::EnableDeletePins = deletePinsAtStart;
        engine::AudioListener::SetVolume(1.0f);
    }

    // The pop-up's controller with its buttons and developer panel, not yet initialised.
    SettingsUIManager& MakePopUp() {
        auto& go = scene->CreateGameObject("SettingsPopUp");
        auto& ui = go.AddComponent<SettingsUIManager>();
        ui.MusicToggleBtnImg = &go.CreateChild("Music").AddComponent<engine::Image>();
        ui.SFXToggleBtnImg = &go.CreateChild("SFX").AddComponent<engine::Image>();
        ui.VibrateToggleBtnImg = &go.CreateChild("Vibrate").AddComponent<engine::Image>();
        ui.SettingsContainerGo = &go.CreateChild("Container").AddComponent<engine::RectTransform>();
        auto& dev = go.CreateChild("DevPanel");
        ui.DevPanelGo = &dev;
        ui.DevInputField = &dev.CreateChild("Field").AddComponent<engine::InputField>();
        ui.DebugDeletePinsText = &dev.CreateChild("PinsLabel").AddComponent<engine::Text>();
        return ui;
    }

    // Each sprite pair is ordered off, on, so index 0 is the picture of a setting that is off. The
    // tick lets the manager run its first frame before a pop-up is initialised against it.
    SettingsManager& StartSettings() {
        auto& mgr = scene->CreateGameObject("Settings").AddComponent<SettingsManager>();
        mgr.MusicSprites = {"music_off", "music_on"};
        mgr.SFXSprites = {"sfx_off", "sfx_on"};
        mgr.VibrateSprites = {"vib_off", "vib_on"};
        Tick();
        return mgr;
    }

    // Read while the fixture is constructed, before a test body can change the rule.
    bool deletePinsAtStart = Constants::EnableDeletePins;
};

// Music is stored as 0 and shows its off sprite; the SFX volume is not set here and shows on.
// Vibration is on, so a haptic played by Init would be recorded.
TEST_F(SettingsUIManagerTest, InitShowsTheCurrentSettingsWithoutAHaptic) {
    PlayerPrefs::SetFloat("music_volume", 0.0f);
    PlayerPrefs::SetInt("vibrate", 1);
    SettingsManager& settings = StartSettings();
    SettingsUIManager& ui = MakePopUp();
    RefGOManager& refs = scene->CreateGameObject("Refs").AddComponent<RefGOManager>();
    ui.Init(&refs);
    EXPECT_EQ(ui.RGOM.Get(), &refs);
    // After Init the manager refers to the pop-up's own image, not to a copy.
    EXPECT_EQ(settings.MusicToggleBtnImg.Get(), ui.MusicToggleBtnImg.Get());
    EXPECT_EQ(ui.MusicToggleBtnImg->GetSprite(), "music_off");
    EXPECT_EQ(ui.SFXToggleBtnImg->GetSprite(), "sfx_on");
    EXPECT_EQ(ui.VibrateToggleBtnImg->GetSprite(), "vib_on");
    EXPECT_TRUE(haptics->Played().empty());
}

// One press takes each setting from on to off. The fallback of -1 differs from the expected 0, so
// a value that was never stored fails the check.
TEST_F(SettingsUIManagerTest, TheToggleButtonsChangeAndPersistTheSettings) {
    StartSettings();
    SettingsUIManager& ui = MakePopUp();
    ui.Init(nullptr);
    ui.ToggleMusic();
    ui.ToggleSFX();
    ui.ToggleVibrate();
    EXPECT_EQ(ui.MusicToggleBtnImg->GetSprite(), "music_off");
    EXPECT_EQ(ui.SFXToggleBtnImg->GetSprite(), "sfx_off");
    EXPECT_EQ(ui.VibrateToggleBtnImg->GetSprite(), "vib_off");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_volume", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sfx_volume", -1.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("vibrate", -1), 0);
    EXPECT_FALSE(engine::Haptics::IsEnabled());
}

struct BuildCase {
    const char* version;
    bool devPanel;
    glm::vec2 containerPos;
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << "version " << c.version; }

// Takes only the parameter interface, because the fixture already brings in the test base class
// and TestWithParam would add a second one.
class SettingsBuildTest : public SettingsUIManagerTest, public ::testing::WithParamInterface<BuildCase> {};

// The version has to be set before Init, since the panel and the container's position are checked
// straight after it with no frame in between.
TEST_P(SettingsBuildTest, TheDeveloperPanelIsShownOnlyInDevelopmentBuilds) {
    engine::Application::SetVersion(GetParam().version);
    SettingsUIManager& ui = MakePopUp();
    ui.Init(nullptr);
    EXPECT_EQ(ui.DevPanelGo->IsActiveSelf(), GetParam().devPanel);
    EXPECT_EQ(ui.SettingsContainerGo->anchoredPosition, GetParam().containerPos);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsBuildTest,
                         ::testing::Values(BuildCase{"0.0.7", true, {0.0f, -600.0f}},
                                           BuildCase{"1.2.0", false, {0.0f, 0.0f}}),
    test::CaseNames([](const BuildCase& c) { return std::string(c.version); }));

// Starts from a fixed value, so the expected labels don't depend on the rule's default.
TEST_F(SettingsUIManagerTest, ThePinRuleSwitchPressedTwiceRestoresRuleAndLabel) {
    Constants::EnableDeletePins = true;
    SettingsUIManager& ui = MakePopUp();
    ui.Init(nullptr);
    EXPECT_EQ(ui.DebugDeletePinsText->GetText(), "Delete Pins");
    ui.ToggleDeletePins();
    EXPECT_FALSE(Constants::EnableDeletePins);
    EXPECT_EQ(ui.DebugDeletePinsText->GetText(), "Normal Pins");
    ui.ToggleDeletePins();
    EXPECT_TRUE(Constants::EnableDeletePins);
    EXPECT_EQ(ui.DebugDeletePinsText->GetText(), "Delete Pins");
}

// The number is the one typed, not yet a level index: "12" parses to 12 and the jump then stores
// index 11. No number means the text is refused.
struct ParseCase {
    const char* text;
    std::optional<std::int32_t> number;
};
// Escaped, so that white space in a case cannot break the test's name.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '[';
    // The cast keeps a negative char from reaching isgraph, which is undefined for it. The text "
    // 7 \n" prints as [\x20\x207\x20\xa], and std::dec puts the stream back for later numbers.
    for (const char* p = c.text; *p; ++p) {
        if (std::isgraph(static_cast<unsigned char>(*p)))
            *os << *p;
        else
            *os << "\\x" << std::hex << static_cast<int>(static_cast<unsigned char>(*p)) << std::dec;
    }
    *os << ']';
}

class LevelNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LevelNumberTest, OnlyAWholeNumberNamingALevelIsAccepted) {
    EXPECT_EQ(SettingsUIManager::ParseLevelNumber(GetParam().text), GetParam().number) << '"' << GetParam().text << '"';
}

// White space around the number is dropped, but inside it refuses the text, and one sign at most
// is allowed. The lowest number is -2, which is index -3. 2147483647 passes, while one more is
// refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelNumberTest,
    ::testing::Values(ParseCase{"12", 12}, ParseCase{"  7 \n", 7}, ParseCase{"+3", 3}, ParseCase{"0", 0},
                      ParseCase{"-2", -2},  // the first tutorial
                      ParseCase{"2147483647", 2147483647}, ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt},
                      ParseCase{"abc", std::nullopt}, ParseCase{"12abc", std::nullopt}, ParseCase{"1.5", std::nullopt},
                      ParseCase{"0x10", std::nullopt}, ParseCase{"+", std::nullopt}, ParseCase{"+-4", std::nullopt},
                      ParseCase{"- 4", std::nullopt}, ParseCase{"1 2", std::nullopt},
                      ParseCase{"-3", std::nullopt},  // below the tutorials: no such level
                      ParseCase{"-2147483648", std::nullopt}, ParseCase{"2147483648", std::nullopt},
                      ParseCase{"99999999999999999999", std::nullopt}),
    test::CaseNames([](const ParseCase& c) { return std::string("text ") + c.text; }));

class DebugLevelJumpTest : public SettingsUIManagerTest {
protected:
    // Connects after the launch, so a level started by the launch itself is not recorded.
    DebugLevelJumpTest() : game(LaunchIntoPlay()) {
        game.inGame->LevelStarted.Connect([this](std::int32_t idx, std::int32_t retry) {
            starts.push_back(idx);
            retries.push_back(retry);
        });
    }
    // Init is not called; the jump works from the input field that MakePopUp wired.
    void Jump(const std::string& text) {
        SettingsUIManager& ui = MakePopUp();
        ui.DevInputField->text = text;
        ui.GotoDebugLevel();
    }

    MainScene::Managers game;
    // Filled together with retries, so equal positions belong to the same start.
    std::vector<std::int32_t> starts;
    std::vector<std::int32_t> retries;
};

TEST_F(DebugLevelJumpTest, ALevelNumberStartsThatLevelAtOnceAndIsStored) {
    for (auto [text, idx] : {std::pair{"12", 11}, std::pair{"0", -1}}) {
        // Marks a pop-up as open, so that the last check in the loop shows the restart closing it.
        game.inGame->CurInGamePopUp = InGamePopUp::Settings;
        Jump(text);
        EXPECT_EQ(game.localData->CurLevelIdx, idx) << text;
        // The fallback is -99 because -1 is a real index here, the one "0" leads to.
        EXPECT_EQ(PlayerPrefs::GetInt(Constants::PPLevelClearedKey, -99), idx) << text;
        ASSERT_FALSE(starts.empty()) << text;
        EXPECT_EQ(starts.back(), idx) << text;
        EXPECT_EQ(retries.back(), 0) << "no retry bonus";
        EXPECT_FALSE(game.inGame->IsAnyPopUpVisible()) << "the restart closes the pop-up";
    }
    // Tutorials have the indices -3 to -1 and count from zero among themselves, so -1 is tutorial
    // 2.
    EXPECT_EQ(game.localData->CurTutorialLevelIdx, 2) << "\"0\" is the last tutorial";
}

// "-7" is a whole number but lies below -2, and "99999999999" does not fit in 32 bits. The missing
// key shows that nothing was written, not even the old index.
TEST_F(DebugLevelJumpTest, TextThatNamesNoLevelChangesNothing) {
    const std::int32_t before = game.localData->CurLevelIdx;
    for (const char* text : {"abc", "", "-7", "99999999999"}) {
        Jump(text);
        EXPECT_EQ(game.localData->CurLevelIdx, before) << text;
    }
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::PPLevelClearedKey));
}

TEST_F(DebugLevelJumpTest, ClosingThePopUpLeavesNoPopUpOpen) {
    game.inGame->CurInGamePopUp = InGamePopUp::Settings;
    MakePopUp().CloseSettingsScreen();
    EXPECT_EQ(game.inGame->CurInGamePopUp, InGamePopUp::None);
}

}  // namespace
}  // namespace tavimo
