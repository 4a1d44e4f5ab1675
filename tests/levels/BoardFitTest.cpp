#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "app/run/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ScreenBox.h"
#include "tests/support/ShapedSession.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

using Span = test::ScreenBox;

void AddBox(Span& span, const engine::Bounds& b, const engine::Camera& camera) {
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{corner & 1 ? b.Max().x : b.Min().x, corner & 2 ? b.Max().y : b.Min().y,
                          corner & 4 ? b.Max().z : b.Min().z};
        span.Add(glm::vec2(camera.WorldToScreenPoint(p)));
    }
}

// Where the drawn pieces of an object tree land on the screen: every renderer's bounds, and
// every world text as a box as tall as its type.
Span OnScreen(engine::GameObject& root, const engine::Camera& camera) {
    Span span;
    for (const engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>())
        AddBox(span, renderer->GetBounds(), camera);
    for (const engine::TextMesh* text : root.GetComponentsInChildren<engine::TextMesh>()) {
        const float half = text->characterSize * static_cast<float>(text->fontSize) * 0.1f * 0.5f;
        AddBox(span, {text->GetTransform().GetPosition(), glm::vec3(half, half, 0.0f)}, camera);
    }
    return span;
}

float BottomOf(engine::Scene& scene, const char* name) {
    const auto* rect = scene.Find(name)->GetComponent<engine::RectTransform>();
    return rect->LocalPointToScreenPoint(rect->GetRect().min).y;
}

// The game on a screen of one shape, its first level in play, and the lower edge of its top bar.
struct ShapedBoard {
    test::TempDir dir;
    std::unique_ptr<GameSession> session;
    explicit ShapedBoard(glm::ivec2 size) : session(test::StartShapedSession(dir, size)) {}
    float TopBarBottom() const {
        engine::Scene& scene = session->GetScene();
        return std::min({BottomOf(scene, "Retry"), BottomOf(scene, "Settings"), BottomOf(scene, "LevelText")});
    }
};

struct ScreenShape {
    glm::ivec2 size;
    // A screen narrower than 9:19 shows exactly the 11 units of width the camera keeps, and
    // some boards are authored right up to that: their outer rims and pull rings may touch
    // the sides there.
    bool wholeWidth;
};

class BoardFitTest : public ::testing::TestWithParam<ScreenShape> {};

// Every level's board, tutorials and regular levels alike, starts whole in the band between
// the top bar (and a tutorial's lines under it) and the tray, and inside the screen's sides,
// on a common phone screen, a tall one and a tablet.
TEST_P(BoardFitTest, EveryBoardStartsWholeBetweenTheTopBarAndTheTray) {
    ShapedBoard board(GetParam().size);
    const MainScene::Managers& game = board.session->GetManagers();
    engine::Scene& scene = board.session->GetScene();
    const engine::Camera& camera = *engine::Camera::Main();
    const float bar = board.TopBarBottom();
    const int regular = static_cast<int>(game.levelSetup->LevelPrefabs.size());
    ASSERT_GE(regular, 40);
    for (int idx = -3; idx < regular; ++idx) {
        game.localData->SetCurLevelIdx(idx);
        game.inGame->StartNewGame(0);
        const std::string name = game.levelSetup->GetCurTemplateName();
        const float ceiling = idx < 0 ? std::min(bar, BottomOf(scene, "TutorialDetailsText")) : bar;
        const Span board = OnScreen(game.levelSetup->GetCurLvl()->GetGameObject(), camera);
        const Span tray = OnScreen(*scene.Find("TrayFrame"), camera);
        EXPECT_LT(board.top, ceiling) << name << " reaches under the top bar: " << board.top << " over " << ceiling;
        EXPECT_GT(board.bottom, tray.top) << name << " reaches into the tray: " << board.bottom << " under " << tray.top;
        EXPECT_GT(tray.bottom, 0.0f) << name << ": the tray is cut off";
        // Tutorials slide in from the side; their first frame is off to the left on purpose.
        if (idx < 0 || !GetParam().wholeWidth) continue;
        EXPECT_GT(board.left, 0.0f) << name << " is cut off at the left: " << board.left;
        EXPECT_LT(board.right, static_cast<float>(GetParam().size.x)) << name << " is cut off at the right: " << board.right;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardFitTest,
                         ::testing::Values(ScreenShape{{1080, 1920}, true}, ScreenShape{{1080, 2340}, false},
                                           ScreenShape{{1536, 2048}, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

// Where every pin's ring lands on the screen, with its edge.
std::vector<Span> RingsOnScreen(engine::GameObject& root, const engine::Camera& camera) {
    std::vector<Span> rings;
    for (const engine::SpriteRenderer* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (sprite->GetGameObject().GetName() != "Edge") continue;
        AddBox(rings.emplace_back(), sprite->GetBounds(), camera);
    }
    return rings;
}

class RingsFitTest : public ::testing::TestWithParam<glm::ivec2> {};

// Every pin's ring is on the screen, whole, between the top bar and the tray, once the level
// is at rest, on every shape from 9:22 (where the screen shows just the 11 units of width
// the camera keeps) to 3:4.
TEST_P(RingsFitTest, EveryPinRingIsWholeOnTheScreen) {
    ShapedBoard board(GetParam());
    GameSession& session = *board.session;
    const MainScene::Managers& game = session.GetManagers();
    engine::Scene& scene = board.session->GetScene();
    const engine::Camera& camera = *engine::Camera::Main();
    const float bar = board.TopBarBottom();
    const int regular = static_cast<int>(game.levelSetup->LevelPrefabs.size());
    for (int idx = -3; idx < regular; ++idx) {
        game.localData->SetCurLevelIdx(idx);
        game.inGame->StartNewGame(0);
        // A tutorial slides in from the side over a quarter of a second.
        for (int i = 0; i < 20; ++i) session.Step(1.0f / 60.0f);
        const std::string name = game.levelSetup->GetCurTemplateName();
        const Span tray = OnScreen(*scene.Find("TrayFrame"), camera);
        for (const Span& ring : RingsOnScreen(game.levelSetup->GetCurLvl()->GetGameObject(), camera)) {
            EXPECT_GT(ring.left, 0.0f) << name << ": a ring is cut at the left side";
            EXPECT_LT(ring.right, static_cast<float>(GetParam().x)) << name << ": a ring is cut at the right side";
            EXPECT_LT(ring.top, bar) << name << ": a ring reaches under the top bar";
            EXPECT_GT(ring.bottom, tray.top) << name << ": a ring reaches into the tray";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RingsFitTest,
                         ::testing::Values(glm::ivec2{1080, 2640}, glm::ivec2{390, 844}, glm::ivec2{1080, 1920},
                                           glm::ivec2{1536, 2048}),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
}  // namespace tavimo
