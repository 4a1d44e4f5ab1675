#include "app/scene/EndPanels.h"

#include <cstddef>

#include "Scripts/Framework/SafeAreaFit.h"
#include "Scripts/Game/LevelComplete/LevelCompleteManager.h"
#include "Scripts/Game/LevelFail/LevelFailManager.h"
#include "app/look/BallPalette.h"
#include "app/look/GameStyle.h"
#include "app/scene/SceneInterface.h"
#include "app/scene/UiElements.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {
namespace {

using Ui = UiElements;

// Reference pixels of the 1080 × 1920 canvas. The card is cream in a caramel frame: it
// stands out from every backdrop and carries dark text; the ribbon says how the level ended
// (green for a win, the vermillion of the first ball for a loss).
const engine::Color kDim{0.02f, 0.03f, 0.08f, 0.45f};
const engine::Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
const engine::Color kFrame{0.77f, 0.44f, 0.06f, 1.0f};
const engine::Color kFace{1.0f, 0.97f, 0.90f, 1.0f};
const engine::Color kInk{0.24f, 0.18f, 0.26f, 1.0f};
// The failed panel's explanation: lighter than the headline ink, still over 7:1 on the face.
const engine::Color kReasonInk{0.36f, 0.28f, 0.33f, 1.0f};
const engine::Color kShine{1.0f, 1.0f, 1.0f, 0.28f};
const engine::Color kWin{0.24f, 0.74f, 0.48f, 1.0f};
const engine::Color kWinShade{0.13f, 0.50f, 0.32f, 1.0f};
const engine::Color kLoss{0.88f, 0.36f, 0.22f, 1.0f};
const engine::Color kLossShade{0.62f, 0.22f, 0.12f, 1.0f};
const engine::Color kGold{1.0f, 0.80f, 0.16f, 1.0f};
const engine::Color kGoldEdge{0.86f, 0.50f, 0.05f, 1.0f};
const engine::Color kSecondButton{0.30f, 0.62f, 0.92f, 1.0f};
const engine::Color kButtonLip{0.0f, 0.0f, 0.0f, 0.22f};
const engine::Color kPlainBall{0.72f, 0.74f, 0.80f, 1.0f};

constexpr float kFrameWidth = 16.0f;
constexpr float kRibbonHeight = 170.0f;
constexpr glm::vec2 kButtonSize{640.0f, 170.0f};
constexpr float kButtonFont = 70.0f;
// The failed card's place when nothing on the board needs it higher.
constexpr float kFailedCardY = -40.0f;

}  // namespace

// The panel's root covers the canvas; the state machine shows and hides it.
engine::GameObject& EndPanels::Root(engine::GameObject& canvas, const char* name) {
    engine::GameObject& root = Ui::Stretched(canvas, name);
    engine::GameObject& dim = Ui::Stretched(root, "Dim");
    dim.AddComponent<engine::Image>().SetColor(kDim);
    auto& fade = dim.AddComponent<engine::Animator>();
    fade.controller = "fade";
    fade.enableTrigger = "TriggerShow";
    return root;
}

// The animated card: a drop shadow, the frame, the face and the ribbon across its top; what
// the panel shows is placed on it, in units from its centre.
engine::GameObject& EndPanels::Card(engine::GameObject& root, const CardLook& look) {
    engine::GameObject& card = Ui::Element(root, "Card", {0.5f, 0.5f}, {0.0f, look.y}, look.size);
    auto& show = card.AddComponent<engine::Animator>();
    show.enableTrigger = "TriggerShow";
    Shape(card, "Shadow", "panel", {0.0f, -24.0f}, look.size + glm::vec2(kFrameWidth * 2.0f), kShadow);
    Shape(card, "Frame", "panel", {0.0f, 0.0f}, look.size + glm::vec2(kFrameWidth * 2.0f), kFrame);
    Shape(card, "Face", "panel", {0.0f, 0.0f}, look.size, kFace);
    Ribbon(card, look);
    return card;
}

// A band wider than the card across its top edge, its folded ends tucked behind it.
void EndPanels::Ribbon(engine::GameObject& card, const CardLook& look) {
    const float top = look.size.y * 0.5f;
    const float width = look.size.x + 80.0f;
    for (const float side : {-1.0f, 1.0f})
        Shape(card, "RibbonEnd", "panel", {side * (width * 0.5f - 30.0f), top - 50.0f}, {130.0f, 130.0f}, look.ribbonShade);
    Shape(card, "Ribbon", "panel", {0.0f, top}, {width, kRibbonHeight}, look.ribbon);
    Shape(card, "RibbonShine", "button", {0.0f, top + kRibbonHeight * 0.5f - 26.0f}, {width - 60.0f, 22.0f}, kShine);
    Caption(card, "Headline", "<b>" + look.headline + "</b>", top + 4.0f, 84.0f, engine::Color::White());
}

engine::GameObject& EndPanels::Shape(engine::GameObject& parent, const char* name, const char* sprite, glm::vec2 position,
                                     glm::vec2 size, const engine::Color& color) {
    engine::GameObject& go = Ui::Element(parent, name, {0.5f, 0.5f}, position, size);
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    return go;
}

engine::Text& EndPanels::Caption(engine::GameObject& parent, const char* name, const std::string& text, float y, float fontSize,
                                 const engine::Color& color) {
    engine::Text& label = Ui::Label(parent, name, text, {0.5f, 0.5f}, {0.0f, y}, fontSize);
    label.SetColor(color);
    return label;
}

// Three gold stars in an arch, the middle one larger, popping in one after another once the
// card has landed (the "star-1" … "star-3" controllers hold each back a little longer).
void EndPanels::Stars(engine::GameObject& card, float y) {
    const struct {
        float x, dy, size;
        const char* controller;
    } stars[] = {{-210.0f, -30.0f, 170.0f, "star-1"}, {0.0f, 10.0f, 230.0f, "star-2"}, {210.0f, -30.0f, 170.0f, "star-3"}};
    for (const auto& star : stars) {
        const glm::vec2 size(star.size + 22.0f);
        engine::GameObject& go = Ui::Element(card, "Star", {0.5f, 0.5f}, {star.x, y + star.dy}, size);
        auto& pop = go.AddComponent<engine::Animator>();
        pop.controller = star.controller;
        pop.enableTrigger = "TriggerShow";
        Shape(go, "StarEdge", "star", {0.0f, 0.0f}, size, kGoldEdge);
        Shape(go, "StarFill", "star", {0.0f, 0.0f}, glm::vec2(star.size), kGold);
    }
}

// The tray as the board shows it: a plain ball in each well that held one, the free wells
// outlined in the board's mark colour (the panel's manager shows which), without colours
// that would stand for balls of this level.
void EndPanels::PanelTray(engine::GameObject& card, float y, LevelFailManager& panel) {
    constexpr int kSlots = 7;
    constexpr float kGap = 84.0f;
    Shape(card, "TrayBadge", "button", {0.0f, y}, {kGap * kSlots + 40.0f, 120.0f}, GameStyle::kTrayBody);
    for (int i = 0; i < kSlots; ++i) {
        const float x = kGap * (static_cast<float>(i) - (kSlots - 1) * 0.5f);
        Shape(card, "TrayWell", "button", {x, y}, {74.0f, 86.0f}, GameStyle::kTrayWell);
        panel.TrayBalls.emplace_back(Shape(card, "TrayBall", "glow", {x, y}, {60.0f, 60.0f}, kPlainBall).GetComponent<engine::Image>());
        panel.FreeMarks.emplace_back(
            Shape(card, "TrayFree", "slot-free", {x, y}, {74.0f, 86.0f}, engine::Color::White()).GetComponent<engine::Image>());
    }
}

// Under the card, for a level whose colours some players confuse: the symbols switched on
// in one press, without a trip to the settings.
void EndPanels::SymbolsOffer(engine::GameObject& card, LevelFailManager& panel) {
    for (const BallPalette::HardPair& pair : BallPalette::HardPairs()) panel.HardTypePairs.emplace_back(pair.first, pair.second);
    panel.PaletteSize = static_cast<int>(BallPalette::Looks().size());
    engine::Button& offer =
        Ui::CaptionedButton(card, "SymbolsOffer", "Colours alike? Show symbols", {0.5f, 0.5f}, {0.0f, -560.0f}, {760.0f, 120.0f},
                            50.0f, kSecondButton);
    offer.onClick.AddListener(panel, &LevelFailManager::TurnOnSymbols);
    panel.SymbolsOffer = &offer.GetGameObject();
    offer.GetGameObject().SetActive(false);
}

// A large button with a darker lip under it, so it reads as something to press; the lip
// stays put while the button's press clip plays over it.
engine::Button& EndPanels::BigButton(engine::GameObject& card, const char* name, const char* caption, float y,
                                     const engine::Color& color) {
    Shape(card, "ButtonLip", "button", {0.0f, y - 12.0f}, kButtonSize, kButtonLip);
    return Ui::CaptionedButton(card, name, caption, {0.5f, 0.5f}, {0.0f, y}, kButtonSize, kButtonFont, color);
}

// The card, ribbon ends and all, is laid out for the reference width; on a narrower screen
// (a tall phone's canvas is only 920 to 980 units wide) or a landscape one it shrinks to fit.
// Its show clip poses it only as it is painted, so the fit's scale on its transform and the
// clip's spring multiply.
SafeAreaFit& EndPanels::FitToScreen(engine::GameObject& card) {
    auto& fit = card.AddComponent<SafeAreaFit>();
    fit.Home = card.GetComponent<engine::RectTransform>()->anchoredPosition;
    fit.Measure();
    return fit;
}

void EndPanels::BuildComplete(engine::GameObject& canvas, SceneInterface& ui) {
    ui.levelComplete = &Root(canvas, "LevelCompleteUI");
    engine::GameObject& card = Card(*ui.levelComplete, {{860.0f, 1040.0f}, -80.0f, kWin, kWinShade, "Well done!"});
    Stars(card, 240.0f);
    auto& panel = ui.levelComplete->AddComponent<LevelCompleteManager>();
    panel.TutorialGo = &Caption(card, "TutorialDone", "Tutorial complete", 20.0f, 76.0f, kInk).GetGameObject();
    panel.LvlCompleteGo = &Ui::Element(card, "LevelDone", {0.5f, 0.5f}, {0.0f, 20.0f}, {900.0f, 200.0f});
    panel.LevelText = &Caption(*panel.LvlCompleteGo, "LevelText", "", 0.0f, 96.0f, kInk);
    ui.completePanel = &panel;
    ui.nextLevel = &BigButton(card, "NextLevel", "Next", -190.0f, GameStyle::kAccent);
    ui.completeRetry = &BigButton(card, "LCRetry", "Replay", -390.0f, kSecondButton);
    FitToScreen(card);
}

void EndPanels::BuildFailed(engine::GameObject& canvas, SceneInterface& ui) {
    ui.levelFailed = &Root(canvas, "LevelFailedUI");
    engine::GameObject& card = Card(*ui.levelFailed, {{860.0f, 860.0f}, kFailedCardY, kLoss, kLossShade, "Out of room"});
    auto& panel = ui.levelFailed->AddComponent<LevelFailManager>();
    panel.LevelText = &Caption(card, "LevelText", "", 240.0f, 96.0f, kInk);
    ui.failedPanel = &panel;
    PanelTray(card, 95.0f, panel);
    panel.CountText = &Caption(card, "FailedCount", "", -20.0f, 54.0f, kInk);
    // The rule that ends a level with slots still empty: a clump bigger than the room left.
    engine::Text& reason = Caption(card, "FailedReason", "Every ball that falls at once needs a free slot", -105.0f, 42.0f, kReasonInk);
    reason.GetGameObject().GetComponent<engine::RectTransform>()->sizeDelta = {680.0f, 110.0f};
    ui.failedRetry = &BigButton(card, "LCRetry", "Try again", -300.0f, GameStyle::kAccent);
    SymbolsOffer(card, panel);
    panel.CardFit = &FitToScreen(card);
}

}  // namespace tavimo
