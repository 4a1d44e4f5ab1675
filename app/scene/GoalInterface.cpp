#include "app/scene/GoalInterface.h"

#include <string>

#include "Scripts/Game/Goal/GoalCollectEfxManager.h"
#include "Scripts/Game/Goal/GoalUiManager.h"
#include "app/scene/UiElements.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {
namespace {

using Ui = UiElements;
using engine::AnimationCurve;

constexpr float kLineGap = 190.0f;
const engine::Color kBacking{0.08f, 0.09f, 0.16f, 0.85f};
const engine::Color kGlow{1.0f, 0.86f, 0.35f, 0.55f};
const engine::Color kTick{0.35f, 0.90f, 0.45f, 1.0f};

engine::Image& ImageOn(engine::GameObject& go, const char* sprite, const engine::Color& color) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    return image;
}

// A line: the goal image of its ball type, the count on a backing, and the tick and glow of
// a finished line. Returns the line and, through goalImage, where its icons fly to.
GoalUiEntryManager& BuildLine(engine::GameObject& panel, int type, int lineCt, const engine::Color& color,
                              engine::GameObject*& goalImage) {
    const float x = (static_cast<float>(type) - 0.5f * static_cast<float>(lineCt - 1)) * kLineGap;
    engine::GameObject& go = Ui::Element(panel, "GoalLine " + std::to_string(type), {0.5f, 0.5f}, {x, 0.0f}, {170.0f, 170.0f});
    auto& line = go.AddComponent<GoalUiEntryManager>();
    line.GlowImg = &ImageOn(Ui::Stretched(go, "Glow"), "glow", kGlow);
    goalImage = &Ui::Element(go, "GoalImg", {0.5f, 0.5f}, {0.0f, 20.0f}, {110.0f, 110.0f});
    ImageOn(*goalImage, "goal-ball", color);
    line.TargetTextImg = &ImageOn(Ui::Element(go, "TargetTextImg", {0.5f, 0.5f}, {0.0f, -55.0f}, {84.0f, 84.0f}),
                                  "count-backing", kBacking);
    line.TargetText = &Ui::Label(go, "TargetText", "", {0.5f, 0.5f}, {0.0f, -55.0f}, 48.0f);
    line.TargetTextAnimator = &line.TargetText->GetGameObject().AddComponent<engine::Animator>();
    line.TickImgGO = &Ui::Element(go, "TickImg", {0.5f, 0.5f}, {0.0f, -55.0f}, {84.0f, 84.0f});
    ImageOn(*line.TickImgGO, "tick", kTick);
    go.SetActive(false);
    return line;
}

}  // namespace

GoalInterface GoalInterface::Build(engine::GameObject& screen, const std::vector<engine::Color>& palette,
                                   const std::vector<engine::Template*>& iconTemplates) {
    GoalInterface goal;
    engine::GameObject& panelGo = Ui::Element(screen, "GoalPanel", {0.5f, 1.0f}, {0.0f, -420.0f}, {1000.0f, 180.0f});
    goal.panel = &panelGo.AddComponent<GoalUiManager>();
    goal.statsAnimator = &panelGo.AddComponent<engine::Animator>();
    const int lineCt = static_cast<int>(palette.size());
    for (int type = 0; type < lineCt; ++type) {
        engine::GameObject* goalImage = nullptr;
        goal.panel->GoalUiEntryMgrs.emplace_back(&BuildLine(panelGo, type, lineCt, palette[static_cast<size_t>(type)], goalImage));
        // The pool covers the canvas, so an icon's anchored position is a canvas point.
        auto& pool = Ui::Stretched(screen, "GoalCollectEfx " + std::to_string(type)).AddComponent<GoalCollectEfxManager>();
        pool.GoalImgGO = goalImage;
        if (static_cast<size_t>(type) < iconTemplates.size()) pool.GoalCollectImgPrefab = &iconTemplates[static_cast<size_t>(type)]->Root();
        goal.pools.push_back(&pool);
    }
    return goal;
}

// The icon speeds up towards the panel on a slight sideways swing, swells a little, then
// shrinks as it arrives, turning half a turn on the way.
void GoalInterface::BuildIconTemplate(engine::GameObject& root, const engine::Color& color) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {90.0f, 90.0f};
    auto& icon = root.AddComponent<GoalCollectImgManager>();
    icon.CollectPosCurve = AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 0.0f}};
    icon.CollectPosXCurve = AnimationCurve{{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, -4.0f, 0.0f}};
    icon.CollectScaleCurve = AnimationCurve{{0.0f, 1.0f}, {0.3f, 1.25f}, {1.0f, 0.7f}};
    icon.CollectScaleYCurve = AnimationCurve::Constant(1.0f);
    icon.CollectAngleZCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
    engine::GameObject& picture = Ui::Stretched(root, "GoalImg");
    icon.GoalImg = &ImageOn(picture, "goal-ball", color);
    picture.SetActive(false);
}

}  // namespace tavimo
