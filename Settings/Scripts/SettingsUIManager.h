#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tavimo {

class RefGOManager;

// The settings pop-up. Development builds also show a developer panel: a level jump and the
// pin-removal switch. Everything but Init and ApplyDebugDeletePinsText is a button handler.
class SettingsUIManager : public engine::Behaviour {
public:
    engine::Ref<engine::Image> MusicToggleBtnImg;
    engine::Ref<engine::Image> SFXToggleBtnImg;
    engine::Ref<engine::Image> VibrateToggleBtnImg;
    engine::Ref<engine::Image> SymbolsToggleBtnImg;
    engine::Ref<engine::RectTransform> SettingsContainerGo;
    engine::Ref<engine::GameObject> DevPanelGo;
    engine::Ref<engine::InputField> DevInputField;
    engine::Ref<engine::Text> DebugDeletePinsText;
    engine::Ref<RefGOManager> RGOM;

    // Once, right after the pop-up is created.
    void Init(RefGOManager* rgom);

    void ToggleMusic();
    void ToggleSFX();
    void ToggleVibrate();
    void ToggleSymbols();
    void CloseSettingsScreen();
    void ShowPrivacy() {}
    // Starts the level whose number (as the player sees it) is typed in the developer field;
    // text that names no level changes nothing.
    void GotoDebugLevel();
    void ToggleDeletePins();
    void ApplyDebugDeletePinsText();

    // The level number in `text`: an optionally signed decimal integer, white space around
    // it allowed. Nothing for other text, numbers outside 32 bits, and numbers below the
    // first tutorial level.
    static std::optional<std::int32_t> ParseLevelNumber(std::string_view text);
};

}  // namespace tavimo
