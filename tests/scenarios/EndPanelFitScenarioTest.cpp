#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/run/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/ScreenBox.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

using Box = test::ScreenBox;

// Pixels a notch, a rounded corner or a home indicator takes from each side.
struct Insets {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

struct Shape {
    const char* name;
    glm::ivec2 size;
    Insets insets;
    float pixelRatio;  // screen pixels per CSS pixel
    bool roomyEnough;  // the 1080 × 1920 layout fits as it is
};

struct Panel {
    const char* name;
    const char* root;
    std::vector<const char*> buttons;
};

struct Case {
    Shape shape;
    Panel panel;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.shape.name << '_' << c.panel.name; }

// The game run headless on the shape's screen, from its safe area's first frame, until the
// panel has been up long enough to stand still: level 1 won from its stored solution, or a
// pin over nine balls of one group pulled, which overfills the tray with colours alike, so the
// failed panel shows the offer of symbols under its card too.
std::unique_ptr<GameSession> PlayToPanel(test::TempDir& dir, const Case& c) {
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.Sub("data");
    std::filesystem::create_directories(options.dataDir);
    options.screenWidth = c.shape.size.x;
    options.screenHeight = c.shape.size.y;
    if (c.panel.root == std::string("LevelCompleteUI")) {
        test::TempDir::WriteText(dir.Path() / "data" / "prefs.json", R"({"pp_levels_cleared": 0})");
        options.scriptPath = std::string(TAVIMO_CONTENT_DIR) + "/levels/level-001-cup-over-funnel.solution.json";
    } else {
        options.levelFile = std::string(TAVIMO_LEVEL_FIXTURES) + "/scenario/overflow-alike.json";
        options.startLevel = 0;
        options.scriptPath = dir.Sub("lose.json");
        test::TempDir::WriteText(options.scriptPath, R"([{"wait_for": "level_start"}, {"tap_pin": "Pin", "after": 0.5}])");
    }
    auto session = std::make_unique<GameSession>(options);
    session->Start();
    const glm::vec2 screen(c.shape.size);
    const Insets& in = c.shape.insets;
    engine::Screen::SetSafeArea({in.left, in.bottom, screen.x - in.left - in.right, screen.y - in.bottom - in.top});
    const engine::GameObject* root = session->GetScene().Find(c.panel.root);
    for (int frame = 0; frame < 60 * 15 && !(root && root->IsActiveSelf()); ++frame) session->Step(1.0f / 60.0f);
    for (int frame = 0; frame < 60; ++frame) session->Step(1.0f / 60.0f);
    return session;
}

Box OnScreen(const engine::RectTransform& rect) {
    const engine::RectTransform::Rect r = rect.GetRect();
    Box box;
    for (const glm::vec2 corner : {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)})
        box.Add(rect.LocalPointToScreenPoint(corner));
    return box;
}

class EndPanelFitTest : public ::testing::TestWithParam<Case> {};

// Every part the panel draws over its dim (card, frame, shadow, ribbon and its folded ends,
// headline, stars, captions, buttons, the small tray, the explanation and the offer under
// the card) lies inside the safe area with a margin of 2 % of its shorter side, on tall
// phones, a tablet, landscape windows and notched screens; the buttons stay at least 44 CSS
// pixels tall on upright phones 390 CSS pixels wide and wider; where the reference layout
// fits, the card keeps its size, neither shrunk nor blown up.
TEST_P(EndPanelFitTest, EveryPartLiesInsideTheSafeAreaWithAMargin) {
    const Case& c = GetParam();
    test::TempDir dir;
    const std::unique_ptr<GameSession> session = PlayToPanel(dir, c);
    engine::GameObject* root = session->GetScene().Find(c.panel.root);
    ASSERT_TRUE(root && root->IsActiveSelf()) << c.panel.root << " never came up";

    const engine::ScreenRect safe = engine::Screen::GetSafeArea();
    const float margin = 0.02f * std::min(safe.width, safe.height);
    int parts = 0;
    root->ForEachInHierarchy(false, [&](engine::GameObject& go) {
        const auto* rect = go.GetComponent<engine::RectTransform>();
        if (&go == root || go.GetName() == "Dim" || !rect) return;
        if (!go.GetComponent<engine::Image>() && !go.GetComponent<engine::Text>()) return;
        ++parts;
        const Box box = OnScreen(*rect);
        EXPECT_GE(box.left, safe.x + margin) << go.GetName() << " runs off the left";
        EXPECT_LE(box.right, safe.x + safe.width - margin) << go.GetName() << " runs off the right";
        EXPECT_GE(box.bottom, safe.y + margin) << go.GetName() << " runs off the bottom";
        EXPECT_LE(box.top, safe.y + safe.height - margin) << go.GetName() << " runs off the top";
    });
    EXPECT_GT(parts, 20);

    const float cssWidth = static_cast<float>(c.shape.size.x) / c.shape.pixelRatio;
    const bool upright = c.shape.size.y > c.shape.size.x;
    for (const char* name : c.panel.buttons) {
        engine::GameObject* button = nullptr;
        root->ForEachInHierarchy(false, [&](engine::GameObject& go) {
            if (!button && go.GetName() == name) button = &go;
        });
        ASSERT_NE(button, nullptr) << name << " is not shown";
        const Box box = OnScreen(*button->GetComponent<engine::RectTransform>());
        if (upright && cssWidth >= 390.0f) {
            EXPECT_GE((box.top - box.bottom) / c.shape.pixelRatio, 44.0f) << name << " is too small to tap";
        }
    }

    const float scale = root->FindChild("Card")->GetTransform().GetLocalScale().x;
    if (c.shape.roomyEnough) {
        EXPECT_EQ(scale, 1.0f) << "the card keeps its reference size";
    } else {
        EXPECT_LT(scale, 1.0f);
    }
}

const Shape kShapes[] = {
    {"p360x800", {360, 800}, {}, 1.0f, false},
    {"p390x844", {390, 844}, {}, 1.0f, false},
    {"p412x915", {412, 915}, {}, 1.0f, false},
    {"p9x22", {1080, 2640}, {}, 1.0f, false},
    {"p1080x1920", {1080, 1920}, {}, 1.0f, true},
    {"p3x4", {1536, 2048}, {}, 1.0f, true},
    {"l1920x1080", {1920, 1080}, {}, 1.0f, false},
    // A phone with a notch and a home indicator, held upright and turned on its side.
    {"p1179x2556notch", {1179, 2556}, {0.0f, 102.0f, 0.0f, 177.0f}, 3.0f, false},
    {"l2556x1179notch", {2556, 1179}, {177.0f, 63.0f, 177.0f, 0.0f}, 3.0f, false},
};

const Panel kPanels[] = {
    {"complete", "LevelCompleteUI", {"NextLevel", "LCRetry"}},
    {"failed", "LevelFailedUI", {"LCRetry", "SymbolsOffer"}},
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Shape& shape : kShapes)
        for (const Panel& panel : kPanels) cases.push_back({shape, panel});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, EndPanelFitTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.shape.name) + "_" + info.param.panel.name; });

}  // namespace
}  // namespace tavimo
