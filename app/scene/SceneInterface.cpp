#include "app/scene/SceneInterface.h"

#include <string>
#include <utility>

#include "Scripts/Framework/SafeAreaPanel.h"
#include "Scripts/Game/Nux/NuxHand.h"
#include "Settings/Scripts/SettingsUIManager.h"
#include "app/look/GameStyle.h"
#include "app/scene/EndPanels.h"
#include "app/scene/SwitchStateLabel.h"
#include "app/scene/UiElements.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {
namespace {

using Ui = UiElements;

engine::Button& ButtonWithCaption(engine::GameObject& parent, std::string name, std::string caption, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size = {420.0f, 140.0f}, float fontSize = 52.0f) {
    return Ui::CaptionedButton(parent, std::move(name), std::move(caption), anchor, position, size, fontSize, GameStyle::kAccent);
}

// A panel covers the whole canvas.
engine::GameObject& Panel(engine::GameObject& canvas, std::string name) { return Ui::Stretched(canvas, std::move(name)); }

// The hint's rectangle sits at the canvas centre of a full-screen container, so its anchored
// position is a point of the canvas's own plane. The hand slides in the unturned frame and
// only its picture turns towards the pull, so the drag follows the pull direction whatever
// the turn.
void BuildNux(engine::GameObject& inGame, SceneInterface& ui) {
    engine::GameObject& container = Panel(inGame, "NuxContainer");
    ui.nuxContainer = &container;
    ui.nuxHandRect = Ui::Element(container, "NuxHand", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f})
                         .GetComponent<engine::RectTransform>();
    engine::GameObject& move = Ui::Element(ui.nuxHandRect->GetGameObject(), "Move", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::GameObject& turn = Ui::Element(move, "Rot", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The fingertip is the hand picture's top-left corner, so it touches the grip end.
    engine::GameObject& hand =
        Ui::Element(turn, "Hand", {0.5f, 0.5f}, {0.0f, 0.0f}, {NuxHand::PictureWidth, NuxHand::PictureHeight});
    hand.GetComponent<engine::RectTransform>()->pivot = {NuxHand::FingertipX, NuxHand::FingertipY};
    hand.AddComponent<engine::Image>().SetSprite("hand");
    auto& nuxHand = ui.nuxHandRect->GetGameObject().AddComponent<NuxHand>();
    nuxHand.MoveContainerGo = move.GetComponent<engine::RectTransform>();
    nuxHand.RotContainerGo = turn.GetComponent<engine::RectTransform>();
    ui.nuxHand = &nuxHand;
    container.SetActive(false);
}

// The top bar: the level caption in the middle, Retry and Menu at the right, all on one
// row close to the top edge, so the board below has the rest of the screen. The moves
// counter sits at the left with a caption saying what its number is. The bar lies in the
// safe area, below a notch. The caption fills the gap between the counter and Retry, which
// narrows with the screen, and shrinks its font when its text (a level number up to five
// digits) is wider than that gap.
void BuildTopBar(engine::GameObject& inGame, SceneInterface& ui) {
    constexpr float kRow = -90.0f;
    constexpr float kButtonHeight = 100.0f;
    constexpr float kCaption = 42.0f;
    constexpr float kMovesRight = 230.0f;  // the counter's right edge, from the bar's left
    constexpr float kRetryLeft = 385.0f;   // Retry's left edge, from the bar's right
    constexpr float kGapPadding = 12.0f;
    engine::GameObject& bar = Ui::Stretched(inGame, "TopBar");
    bar.AddComponent<SafeAreaPanel>().Follow();
    ui.levelText = &Ui::Label(bar, "LevelText", "", {0.0f, 1.0f}, {0.0f, kRow}, 60.0f);
    ui.levelText->SetWrap(false);
    ui.levelText->SetShrinkToFit(true);
    auto* caption = ui.levelText->GetGameObject().GetComponent<engine::RectTransform>();
    caption->anchorMax = {1.0f, 1.0f};
    const float left = kMovesRight + kGapPadding;
    const float right = kRetryLeft + kGapPadding;
    caption->sizeDelta = {-(left + right), kButtonHeight};
    caption->anchoredPosition.x = (left - right) * 0.5f;
    engine::GameObject& moves =
        Ui::Element(bar, "MovesHud", {0.0f, 1.0f}, {kMovesRight - 100.0f, kRow}, {200.0f, kButtonHeight});
    ui.movesText = &Ui::Label(moves, "MovesText", "", {0.5f, 0.5f}, {0.0f, 14.0f}, 48.0f);
    Ui::Label(moves, "MovesCaption", "moves", {0.5f, 0.5f}, {0.0f, -34.0f}, 28.0f).SetColor(GameStyle::kSwitchOff);
    // The button says what it opens: the settings pop-up.
    ui.retry = &ButtonWithCaption(bar, "Retry", "Retry", {1.0f, 1.0f}, {75.0f - kRetryLeft, kRow}, {150.0f, kButtonHeight}, kCaption);
    ui.settings = &ButtonWithCaption(bar, "Settings", "Settings", {1.0f, 1.0f}, {-125.0f, kRow}, {190.0f, kButtonHeight}, kCaption);
}

void BuildInGame(engine::GameObject& canvas, SceneInterface& ui) {
    ui.inGame = &Panel(canvas, "InGameUI");
    BuildTopBar(*ui.inGame, ui);
    ui.tutorial = &Ui::Element(*ui.inGame, "TutorialGo", {0.5f, 1.0f}, {0.0f, -250.0f}, {1000.0f, 200.0f});
    ui.tutorialNumber = &Ui::Label(*ui.tutorial, "TutorialNumberText", "", {0.5f, 1.0f}, {0.0f, -40.0f}, 44.0f);
    ui.tutorialDetails = &Ui::Label(*ui.tutorial, "TutorialDetailsText", "", {0.5f, 1.0f}, {0.0f, -120.0f}, 52.0f);
    BuildNux(*ui.inGame, ui);
}

engine::Image& Toggle(engine::GameObject& parent, const char* name, const char* caption, glm::vec2 at, SettingsUIManager& ui,
                      void (SettingsUIManager::*handler)()) {
    engine::Button& button = ButtonWithCaption(parent, name, caption, {0.5f, 0.5f}, at, {330.0f, 120.0f});
    button.onClick.AddListener(ui, handler);
    // A switch's look is all in its on and off sprites, so its image adds no colour.
    auto& image = *button.GetGameObject().GetComponent<engine::Image>();
    image.SetColor(engine::Color::White());
    // Its caption above, and under it the word for its state.
    engine::GameObject& go = button.GetGameObject();
    if (engine::GameObject* label = go.FindChild("Caption")) label->GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 18.0f};
    auto& state = go.AddComponent<SwitchStateLabel>();
    state.Switch = &image;
    state.State = &Ui::Label(go, "State", "", {0.5f, 0.5f}, {0.0f, -30.0f}, 32.0f);
    return image;
}

}  // namespace

SceneInterface SceneInterface::Build(engine::GameObject& root) {
    engine::GameObject& canvas = root.CreateChild("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    SceneInterface ui;
    ui.canvas = &canvas.AddComponent<engine::Canvas>();
    ui.loading = &Panel(canvas, "LoadingUI");
    Ui::Label(*ui.loading, "LoadingText", "Loading", {0.5f, 0.5f}, {0.0f, 0.0f}, 72.0f);
    BuildInGame(canvas, ui);
    EndPanels::BuildComplete(canvas, ui);
    EndPanels::BuildFailed(canvas, ui);
    ui.popUpParent = &Panel(canvas, "PopUps");
    // Empty unless a watched level file stopped loading; above the tray, in front of the rest.
    ui.designerNote = &Ui::Label(canvas, "DesignerNote", "", {0.5f, 0.0f}, {0.0f, 560.0f}, 34.0f);
    ui.designerNote->GetGameObject().GetComponent<engine::RectTransform>()->sizeDelta = {1040.0f, 360.0f};
    for (engine::GameObject* panel : {ui.loading, ui.inGame, ui.levelComplete, ui.levelFailed}) panel->SetActive(false);
    return ui;
}

void SceneInterface::BuildSettingsPopUp(engine::GameObject& root) {
    // The pop-up covers its parent, so its box is laid out in canvas units like the rest.
    auto& cover = root.AddComponent<engine::RectTransform>();
    cover.anchorMin = {0.0f, 0.0f};
    cover.anchorMax = {1.0f, 1.0f};
    cover.sizeDelta = {0.0f, 0.0f};
    // It dims the board, and its image keeps clicks from the buttons beneath it.
    root.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    auto& ui = root.AddComponent<SettingsUIManager>();
    // Development builds move the box down by 600 to make room for the developer panel above
    // it; 700 high, it still fits on the reference screen then.
    engine::GameObject& box = Ui::Element(root, "SettingsContainer", {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 700.0f});
    auto& boxImage = box.AddComponent<engine::Image>();
    boxImage.SetColor({0.12f, 0.14f, 0.22f, 1.0f});
    boxImage.SetSprite("panel");
    ui.SettingsContainerGo = box.GetComponent<engine::RectTransform>();
    Ui::Label(box, "Title", "Settings", {0.5f, 1.0f}, {0.0f, -80.0f}, 72.0f);
    // Two rows of two switches.
    ui.MusicToggleBtnImg = &Toggle(box, "ToggleMusic", "Music", {-180.0f, 110.0f}, ui, &SettingsUIManager::ToggleMusic);
    ui.SFXToggleBtnImg = &Toggle(box, "ToggleSFX", "Sound", {180.0f, 110.0f}, ui, &SettingsUIManager::ToggleSFX);
    ui.VibrateToggleBtnImg = &Toggle(box, "ToggleVibrate", "Vibration", {-180.0f, -30.0f}, ui, &SettingsUIManager::ToggleVibrate);
    ui.SymbolsToggleBtnImg = &Toggle(box, "ToggleSymbols", "Symbols", {180.0f, -30.0f}, ui, &SettingsUIManager::ToggleSymbols);
    ButtonWithCaption(box, "CloseSettings", "Close", {0.5f, 0.0f}, {0.0f, 90.0f}, {420.0f, 120.0f})
        .onClick.AddListener(ui, &SettingsUIManager::CloseSettingsScreen);

    engine::GameObject& dev = Ui::Element(root, "DevPanel", {0.5f, 0.5f}, {0.0f, 150.0f}, {800.0f, 300.0f});
    ui.DevPanelGo = &dev;
    auto& devCard = dev.AddComponent<engine::Image>();
    devCard.SetColor({0.12f, 0.14f, 0.22f, 1.0f});
    devCard.SetSprite("panel");
    engine::GameObject& field = Ui::Element(dev, "DevInputField", {0.5f, 0.5f}, {-150.0f, 60.0f}, {400.0f, 110.0f});
    ui.DevInputField = &field.AddComponent<engine::InputField>();
    ButtonWithCaption(dev, "GotoDebugLevel", "Go", {0.5f, 0.5f}, {250.0f, 60.0f}, {200.0f, 110.0f})
        .onClick.AddListener(ui, &SettingsUIManager::GotoDebugLevel);
    engine::Button& pins = ButtonWithCaption(dev, "ToggleDeletePins", "", {0.5f, 0.5f}, {0.0f, -80.0f}, {700.0f, 110.0f});
    pins.onClick.AddListener(ui, &SettingsUIManager::ToggleDeletePins);
    ui.DebugDeletePinsText = &Ui::Label(pins.GetGameObject(), "Caption", "", {0.5f, 0.5f}, {0.0f, 0.0f}, 44.0f);
}

}  // namespace tavimo
