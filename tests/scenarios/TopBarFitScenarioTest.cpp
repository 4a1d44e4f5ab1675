#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "app/run/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/ScreenBox.h"
#include "tests/support/ShapedSession.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

using Box = test::ScreenBox;

Box OnScreen(engine::Scene& scene, const char* name) {
    const auto* rect = scene.Find(name)->GetComponent<engine::RectTransform>();
    const engine::RectTransform::Rect r = rect->GetRect();
    Box box;
    box.Add(rect->LocalPointToScreenPoint(r.min));
    box.Add(rect->LocalPointToScreenPoint(r.max));
    return box;
}

// The caption as it is drawn: its glyphs, picked out of the frame's draw list by a colour
// nothing else on the screen has.
Box DrawnCaption(engine::Scene& scene, engine::Text& caption) {
    static const engine::FontAtlas atlas = engine::FontAtlas::Load(TAVIMO_FONT_DIR);
    const engine::Color marker{1.0f, 0.0f, 1.0f, 1.0f};
    const engine::Color kept = caption.GetColor();
    caption.SetColor(marker);
    engine::UiDrawList list;
    engine::CanvasPainter(atlas).Paint(scene, 0.0, list);
    caption.SetColor(kept);
    Box box;
    for (const engine::UiDrawList::Vertex& v : list.GetVertices())
        if (v.params.x == 1.0f && v.color == glm::vec4(marker.r, marker.g, marker.b, marker.a)) box.Add(v.position);
    return box;
}

struct Shape {
    const char* name;
    glm::ivec2 size;
    float notch;  // the safe area's top inset, in pixels
};

class TopBarFitTest : public ::testing::TestWithParam<Shape> {};

// The level caption is drawn whole between the moves counter and Retry for every level number
// the game can reach and the tutorials' word, on tall phones, a tablet and a landscape window;
// the bar's row lies below the safe area's top edge and the tray above its bottom.
TEST_P(TopBarFitTest, TheCaptionFitsBetweenTheMovesCounterAndRetry) {
    test::TempDir dir;
    const std::unique_ptr<GameSession> started = test::StartShapedSession(dir, GetParam().size);
    GameSession& session = *started;
    const glm::vec2 screen(GetParam().size);
    engine::Screen::SetSafeArea({0.0f, 0.0f, screen.x, screen.y - GetParam().notch});
    const MainScene::Managers& game = session.GetManagers();
    engine::Scene& scene = session.GetScene();
    for (const int idx : {-3, 0, 11, 99, 99998}) {
        game.localData->SetCurLevelIdx(idx);
        game.inGame->StartNewGame(0);
        for (int i = 0; i < 2; ++i) session.Step(1.0f / 60.0f);
        auto* caption = scene.Find("LevelText")->GetComponent<engine::Text>();
        const std::string text = caption->GetText();
        const Box drawn = DrawnCaption(scene, *caption);
        const Box moves = OnScreen(scene, "MovesHud");
        const Box retry = OnScreen(scene, "Retry");
        ASSERT_LT(drawn.left, drawn.right) << text << ": no caption drawn";
        EXPECT_GT(drawn.left, moves.right) << '"' << text << "\" runs into the moves counter";
        EXPECT_LT(drawn.right, retry.left) << '"' << text << "\" runs under Retry";
        for (const char* name : {"MovesHud", "Retry", "Settings", "LevelText"})
            EXPECT_LE(OnScreen(scene, name).top, screen.y - GetParam().notch) << name << " reaches into the notch";
        EXPECT_LT(OnScreen(scene, "Settings").right, screen.x) << "Settings is cut off at the right";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TopBarFitTest,
                         ::testing::Values(Shape{"p9x22", {1080, 2640}, 0.0f}, Shape{"p360x800", {360, 800}, 0.0f},
                                           Shape{"p390x844", {390, 844}, 0.0f}, Shape{"p412x915", {412, 915}, 0.0f},
                                           Shape{"p430x932", {430, 932}, 0.0f}, Shape{"p390x1000", {390, 1000}, 0.0f},
                                           Shape{"p1179x2556notch", {1179, 2556}, 160.0f},
                                           Shape{"p1080x1920", {1080, 1920}, 0.0f}, Shape{"p1536x2048", {1536, 2048}, 0.0f},
                                           Shape{"l1920x1080", {1920, 1080}, 0.0f}, Shape{"l1280x720notch", {1280, 720}, 40.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavimo
