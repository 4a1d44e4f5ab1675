/*
 * Connects the pop-up's buttons to the game's settings. Init hands the toggle images to the
 * settings singletons and then calls their Apply methods; after that, the toggle handlers just
 * forward presses to those singletons. The developer handlers work here instead, turning typed
 * text into a level index or flipping a shared flag.
 */
#include "Settings/Scripts/SettingsUIManager.h"

#include <charconv>
#include <glm/vec2.hpp>

#include "Scripts/Framework/UtilsScenix.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/Common/RefGOManager.h"
#include "Settings/Scripts/BallSymbolsSetting.h"
#include "Settings/Scripts/SettingsManager.h"

namespace tavimo {
namespace {

// Room at the top of the pop-up for the developer panel.
constexpr glm::vec2 kDevLayoutOffset{0.0f, -600.0f};

// Returns a view into the caller's text, not a copy. For "  12 " the first kept character is at 2
// and the last at 3, so the length is 3 - 2 + 1 = 2.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kSpace);
    // Blank text has to leave here, because substr throws when it is given npos as its start.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void SettingsUIManager::Init(RefGOManager* rgom) {
    RGOM = rgom;
    SettingsManager& settings = SettingsManager::Instance();
    settings.MusicToggleBtnImg = MusicToggleBtnImg;
    settings.SFXToggleBtnImg = SFXToggleBtnImg;
    settings.VibrateToggleBtnImg = VibrateToggleBtnImg;
    settings.ApplyMusicVolume();
    settings.ApplySFXVolume();
    settings.ApplyVibrate(true);
    BallSymbolsSetting& symbols = BallSymbolsSetting::Instance();
    symbols.SymbolsToggleBtnImg = SymbolsToggleBtnImg;
    symbols.ApplySymbols();

    const bool debug = UtilsScenix::IsDebugBuild();
    if (DevPanelGo) DevPanelGo->SetActive(debug);
    ApplyDebugDeletePinsText();
    if (SettingsContainerGo) SettingsContainerGo->anchoredPosition = debug ? kDevLayoutOffset : glm::vec2{0.0f};
}

void SettingsUIManager::ToggleMusic() { SettingsManager::Instance().ToggleMusic(); }
void SettingsUIManager::ToggleSFX() { SettingsManager::Instance().ToggleSFX(); }
void SettingsUIManager::ToggleSymbols() { BallSymbolsSetting::Instance().ToggleSymbols(); }
void SettingsUIManager::ToggleVibrate() { SettingsManager::Instance().ToggleVibrate(); }

void SettingsUIManager::CloseSettingsScreen() { InGameManager::Instance().SetCurInGamePopUp(InGamePopUp::None); }

void SettingsUIManager::GotoDebugLevel() {
    if (!DevInputField) return;
    const std::optional<std::int32_t> n = ParseLevelNumber(DevInputField->text);
    if (!n) return;
    // The player sees index + 1: "1" is the first regular level, "0" the last tutorial.
    LocalDataManager& data = LocalDataManager::Instance();
    // Typing "1" stores index 0 and "0" stores -1; the index is in place before the new game
    // starts.
    data.SetCurLevelIdx(*n - 1);
    data.SaveCurLevelIdx();
    InGameManager::Instance().StartNewGame(0);
}

void SettingsUIManager::ToggleDeletePins() {
    Constants::EnableDeletePins = !Constants::EnableDeletePins;
    ApplyDebugDeletePinsText();
}

void SettingsUIManager::ApplyDebugDeletePinsText() {
    if (DebugDeletePinsText) DebugDeletePinsText->SetText(Constants::EnableDeletePins ? "Delete Pins" : "Normal Pins");
}

std::optional<std::int32_t> SettingsUIManager::ParseLevelNumber(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus but no plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int32_t n = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops without an error at the first character it cannot use, so "12a" is caught
    // only by the end check, while a number too large for 32 bits is caught by err. "+-5" kept its
    // plus sign above and fails here too.
    if (text.empty() || err != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // Below the first tutorial there is no level: its index would name no template.
    if (n < 1 - LocalDataManager::TutorialCt) return std::nullopt;
    return n;
}

}  // namespace tavimo
