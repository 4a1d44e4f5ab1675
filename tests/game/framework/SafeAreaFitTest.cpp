#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Scripts/Framework/LayoutBounds.h"
#include "Scripts/Framework/SafeAreaFit.h"
#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace tavimo {
namespace {

class SafeAreaFitTest : public test::EngineFixture {
protected:
    ~SafeAreaFitTest() override { engine::Screen::Reset(); }

    // A canvas over a 1080 × 1920 screen (one canvas unit a pixel) holding a panel at `home`
    // from its middle, with one drawn part of `size` on the panel's centre.
    SafeAreaFit& Panel(glm::vec2 home, glm::vec2 size) {
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject& canvas = scene->CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& panel = Element(canvas, "Panel", home, {10.0f, 10.0f});
        Element(panel, "Face", {0.0f, 0.0f}, size).AddComponent<engine::Image>();
        auto& fit = panel.AddComponent<SafeAreaFit>();
        fit.Home = home;
        fit.Measure();
        return fit;
    }

    static engine::GameObject& Element(engine::GameObject& parent, const char* name, glm::vec2 at, glm::vec2 size) {
        engine::GameObject& go = parent.CreateChild(name);
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return go;
    }
};

struct FitCase {
    const char* name;
    glm::vec2 home;
    glm::vec2 size;
    float topInset;  // pixels a notch takes
    float floor;     // pixels from the bottom the panel keeps above
    float scale;
    glm::vec2 placed;
};

// The panel stays as laid out where it fits; it moves no further than it must to lie inside
// the safe area, 24 units from each edge, and above a floor; it shrinks, never grows, only
// when moving is not enough, and then sits as near its home as it can.
TEST_F(SafeAreaFitTest, MovesAsLittleAsItMustAndShrinksOnlyWhenMovingIsNotEnough) {
    const float none = -std::numeric_limits<float>::infinity();
    const FitCase cases[] = {
        {"fits at home", {0.0f, -80.0f}, {600.0f, 400.0f}, 0.0f, none, 1.0f, {0.0f, -80.0f}},
        {"small on a big screen", {0.0f, 0.0f}, {100.0f, 100.0f}, 0.0f, none, 1.0f, {0.0f, 0.0f}},
        {"over the top edge", {0.0f, 800.0f}, {600.0f, 400.0f}, 0.0f, none, 1.0f, {0.0f, 736.0f}},
        {"under a notch", {0.0f, 700.0f}, {600.0f, 400.0f}, 200.0f, none, 1.0f, {0.0f, 536.0f}},
        {"wider than the screen", {0.0f, 0.0f}, {1290.0f, 400.0f}, 0.0f, none, 0.8f, {0.0f, 0.0f}},
        {"off to the side and too wide", {200.0f, 0.0f}, {1290.0f, 400.0f}, 0.0f, none, 0.8f, {0.0f, 0.0f}},
        {"over a floor", {0.0f, 0.0f}, {600.0f, 400.0f}, 0.0f, 1200.0f, 1.0f, {0.0f, 440.0f}},
        {"between a floor and the top", {0.0f, 0.0f}, {600.0f, 400.0f}, 0.0f, 1600.0f, 0.74f, {0.0f, 788.0f}},
    };
    for (const FitCase& c : cases) {
        SafeAreaFit& fit = Panel(c.home, c.size);
        engine::Screen::SetSafeArea({0.0f, 0.0f, 1080.0f, 1920.0f - c.topInset});
        fit.Floor = c.floor;
        EXPECT_NEAR(fit.Follow(), c.scale, 1e-4f) << c.name;
        EXPECT_NEAR(fit.GetTransform().GetLocalScale().x, c.scale, 1e-4f) << c.name;
        const glm::vec2 placed = fit.GetComponent<engine::RectTransform>()->anchoredPosition;
        EXPECT_NEAR(placed.x, c.placed.x, 1e-3f) << c.name;
        EXPECT_NEAR(placed.y, c.placed.y, 1e-3f) << c.name;
    }
}

// The box round what an element draws: parts of parts count where their anchors put them,
// a holder that draws nothing does not, a switched-off part only when asked for, and neither
// the element's own scale nor a part's changes the box.
TEST_F(SafeAreaFitTest, LayoutBoundsCoverEveryDrawnPartAsLaidOut) {
    engine::GameObject& root = scene->CreateGameObject("Card");
    root.AddComponent<engine::RectTransform>().sizeDelta = {400.0f, 400.0f};
    root.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    engine::GameObject& holder = Element(root, "Holder", {100.0f, 0.0f}, {2000.0f, 2000.0f});
    holder.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
    Element(holder, "Star", {0.0f, 150.0f}, {50.0f, 50.0f}).AddComponent<engine::Image>();
    Element(root, "Caption", {0.0f, -100.0f}, {300.0f, 40.0f}).AddComponent<engine::Text>();
    engine::GameObject& offer = Element(root, "Offer", {0.0f, -300.0f}, {200.0f, 100.0f});
    offer.AddComponent<engine::Image>();
    offer.SetActive(false);

    const engine::RectTransform::Rect shown = LayoutBounds::Of(root, false);
    EXPECT_EQ(shown.min, glm::vec2(-150.0f, -120.0f));
    EXPECT_EQ(shown.max, glm::vec2(150.0f, 175.0f));
    const engine::RectTransform::Rect all = LayoutBounds::Of(root, true);
    EXPECT_EQ(all.min, glm::vec2(-150.0f, -350.0f));
    EXPECT_EQ(all.max, glm::vec2(150.0f, 175.0f));
}

}  // namespace
}  // namespace tavimo
