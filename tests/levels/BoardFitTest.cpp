#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelFiles/HintHandPath.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Nux/NuxManager.h"
#include "app/run/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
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
namespace fs = std::filesystem;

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

// Where every pin's ring lands on the screen, with its edge, every ball, and every
// dropper's holder with its count.
std::vector<Span> RingsAndBallsOnScreen(engine::GameObject& root, const engine::Camera& camera) {
    std::vector<Span> shapes;
    for (const engine::SpriteRenderer* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>()) {
        const std::string& part = sprite->GetGameObject().GetName();
        if (part != "Edge" && part != "BgCenter" && part != "BgLeft" && part != "BgRight" && part != "Badge") continue;
        AddBox(shapes.emplace_back(), sprite->GetBounds(), camera);
    }
    for (const Ball* ball : root.GetComponentsInChildren<Ball>())
        if (const engine::MeshRenderer* mesh = ball->GetFirstMeshRenderer()) AddBox(shapes.emplace_back(), mesh->GetBounds(), camera);
    return shapes;
}

// Where the hint hand's picture lands on the screen over one whole cycle of its animation.
Span HintHandOverACycle(GameSession& session) {
    Span hand;
    auto* picture = session.GetScene().Find("Hand")->GetComponent<engine::RectTransform>();
    for (int i = 0; i < 60; ++i) {
        const engine::RectTransform::Rect r = picture->GetRect();
        for (const glm::vec2 corner : {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)})
            hand.Add(picture->LocalPointToScreenPoint(corner));
        session.Step(1.0f / 60.0f);
    }
    return hand;
}

struct ContentShape {
    const char* name;
    glm::ivec2 size;
    float notch;          // the safe area's top inset, in pixels
    float homeIndicator;  // its bottom inset, in pixels
};

class RingsFitTest : public ::testing::TestWithParam<ContentShape> {};

// Where the validator's top limit for what a level shows lands on the screen, in pixels up
// from the bottom edge.
float TopLimitOnScreen(const engine::Camera& camera) {
    return camera.WorldToScreenPoint(glm::vec3(0.0f, LevelPlacementCheck::kTopBarBottom, 0.0f)).y;
}

// Every pin's ring, ball and dropper is on the screen, whole, between the top bar and the
// tray, once the level is at rest, and so is each tutorial's hint hand over its whole
// animation, on every shape from 9:22 (where the screen shows just the 11 units of width
// the camera keeps) to 3:4, and on notched phones whose top bar sits below the notch (with
// a home indicator too, which backs the camera off).
TEST_P(RingsFitTest, EveryPinRingIsWholeOnTheScreen) {
    const ContentShape& shape = GetParam();
    ShapedBoard board(shape.size);
    GameSession& session = *board.session;
    const glm::vec2 screen(shape.size);
    engine::Screen::SetSafeArea({0.0f, shape.homeIndicator, screen.x, screen.y - shape.notch - shape.homeIndicator});
    const MainScene::Managers& game = session.GetManagers();
    engine::Scene& scene = board.session->GetScene();
    const engine::Camera& camera = *engine::Camera::Main();
    const int regular = static_cast<int>(game.levelSetup->LevelPrefabs.size());
    for (int idx = -3; idx < regular; ++idx) {
        game.localData->SetCurLevelIdx(idx);
        game.inGame->StartNewGame(0);
        // A tutorial slides in from the side over a quarter of a second.
        for (int i = 0; i < 20; ++i) session.Step(1.0f / 60.0f);
        const float bar = board.TopBarBottom();
        const std::string name = game.levelSetup->GetCurTemplateName();
        const Span tray = OnScreen(*scene.Find("TrayFrame"), camera);
        for (const Span& ring : RingsAndBallsOnScreen(game.levelSetup->GetCurLvl()->GetGameObject(), camera)) {
            EXPECT_GT(ring.left, 0.0f) << name << ": a ring, ball or dropper is cut at the left side";
            EXPECT_LT(ring.right, screen.x) << name << ": a ring, ball or dropper is cut at the right side";
            EXPECT_LT(ring.top, bar) << name << ": a ring, ball or dropper reaches under the top bar";
            EXPECT_GT(ring.bottom, tray.top) << name << ": a ring, ball or dropper reaches into the tray";
        }
        if (idx >= 0) continue;
        // The hint waits up to 2 s once the level has slid in.
        for (int i = 0; i < 150 && game.nux->CurNuxState != NuxState::Shown; ++i) session.Step(1.0f / 60.0f);
        ASSERT_EQ(game.nux->CurNuxState, NuxState::Shown) << name << ": no hint shown";
        const Span hand = HintHandOverACycle(session);
        EXPECT_GT(hand.left, 0.0f) << name << ": the hint hand leaves the screen at the left: " << hand.left;
        EXPECT_LT(hand.right, screen.x) << name << ": the hint hand leaves the screen at the right: " << hand.right;
        EXPECT_LT(hand.top, bar) << name << ": the hint hand reaches under the top bar";
        EXPECT_GT(hand.bottom, tray.top) << name << ": the hint hand reaches into the tray";
    }
    // What the validator lets a level show lies below the bar on every shape.
    EXPECT_LT(TopLimitOnScreen(camera), board.TopBarBottom()) << "the validator's top limit lies under the top bar";
}

// The validator's top limit is the top bar's lower edge on the phone with the largest
// notch: any lower and it would refuse what that phone shows.
TEST(TopLimitTest, IsTheTopBarOfTheLargestNotch) {
    const glm::ivec2 size{1179, 2556};
    ShapedBoard board(size);
    engine::Screen::SetSafeArea({0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y) - 177.0f});
    board.session->Step(1.0f / 60.0f);
    EXPECT_NEAR(TopLimitOnScreen(*engine::Camera::Main()), board.TopBarBottom(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, RingsFitTest,
                         ::testing::Values(ContentShape{"p9x22", {1080, 2640}, 0.0f, 0.0f},
                                           ContentShape{"p390x844", {390, 844}, 0.0f, 0.0f},
                                           ContentShape{"p1080x1920", {1080, 1920}, 0.0f, 0.0f},
                                           ContentShape{"p1536x2048", {1536, 2048}, 0.0f, 0.0f},
                                           // 390 x 844 points at three pixels a point, its notch 47 points tall
                                           ContentShape{"p1170x2532notch", {1170, 2532}, 141.0f, 0.0f},
                                           // 393 x 852 points, its island's inset 59 points
                                           ContentShape{"p1179x2556notch", {1179, 2556}, 177.0f, 0.0f},
                                           // the same phone with its home indicator, 34 points
                                           ContentShape{"p1179x2556notchHome", {1179, 2556}, 177.0f, 102.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class HintHandPathTest : public ::testing::TestWithParam<HintHandPath::Screen> {};

// The validator judges each hint hand by HintHandPath, without running the game: its boxes,
// pressed at the pin's end and at the drag's end, take in the hand the game draws over a
// whole cycle, to within two pixels, on every screen the validator checks.
TEST_P(HintHandPathTest, TheCheckedPathIsWhereTheGameDrawsTheHand) {
    EXPECT_EQ(HintHandPath::kViewLift, MainScene::kViewLift);
    const HintHandPath::Screen& screen = GetParam();
    ShapedBoard board(glm::ivec2(screen.pixels));
    GameSession& session = *board.session;
    const MainScene::Managers& game = session.GetManagers();
    const engine::Camera& camera = *engine::Camera::Main();
    for (int idx = -3; idx < 0; ++idx) {
        game.localData->SetCurLevelIdx(idx);
        game.inGame->StartNewGame(0);
        for (int i = 0; i < 200 && game.nux->CurNuxState != NuxState::Shown; ++i) session.Step(1.0f / 60.0f);
        const std::string name = game.levelSetup->GetCurTemplateName();
        ASSERT_EQ(game.nux->CurNuxState, NuxState::Shown) << name;
        const Span drawn = HintHandOverACycle(session);
        const LevelData level = LevelFile::Load(fs::path(TAVIMO_CONTENT_DIR) / "levels" / (name + ".json"));
        const auto pin = std::find_if(level.pins.begin(), level.pins.end(), [](const PinData& p) { return p.hint; });
        ASSERT_NE(pin, level.pins.end()) << name;
        Span model;
        for (const HintHandPath::Box& box : HintHandPath::Of(*pin, screen))
            for (const glm::vec2 corner : {box.min, box.max})
                model.Add(glm::vec2(camera.WorldToScreenPoint(glm::vec3(corner, 0.0f))));
        EXPECT_NEAR(drawn.left, model.left, 2.0f) << name << " on " << screen.name;
        EXPECT_NEAR(drawn.right, model.right, 2.0f) << name << " on " << screen.name;
        EXPECT_NEAR(drawn.bottom, model.bottom, 2.0f) << name << " on " << screen.name;
        EXPECT_NEAR(drawn.top, model.top, 2.0f) << name << " on " << screen.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HintHandPathTest, ::testing::ValuesIn(HintHandPath::kScreens), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
}  // namespace tavimo
