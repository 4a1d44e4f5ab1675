#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "app/run/GameSession.h"
#include "app/scene/TrayFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/ScreenBox.h"
#include "tests/support/ShapedSession.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

struct Shape {
    const char* name;
    glm::ivec2 size;
    float bottomInset;  // pixels the home indicator takes from the bottom edge
    float topInset;
};

// A sprite as drawn: its rectangle round its world position, seen through the camera.
void AddSprite(test::ScreenBox& box, const engine::Camera& camera, const engine::SpriteRenderer& sprite) {
    const glm::vec3 at = sprite.GetTransform().GetPosition();
    const glm::vec3 scale = sprite.GetTransform().GetLossyScale();
    const glm::vec2 half = 0.5f * sprite.size * glm::vec2(scale);
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
            const glm::vec3 p = camera.WorldToScreenPoint(at + glm::vec3(sx * half.x, sy * half.y, 0.0f));
            box.Add({p.x, p.y});
        }
}

// The tray's frame and every well of its slots, on the screen.
test::ScreenBox DrawnTray(engine::Scene& scene, const engine::Camera& camera) {
    test::ScreenBox box;
    const engine::GameObject* frame = scene.Find("TrayFrame");
    for (const char* part : {"Body", "Bezel"})
        if (const engine::GameObject* go = frame ? frame->FindChild(part) : nullptr)
            AddSprite(box, camera, *go->GetComponent<engine::SpriteRenderer>());
    for (const engine::Ref<PlayerHandSlot>& slot : PlayerHand::Instance().Spots)
        if (slot) AddSprite(box, camera, *slot->GetGameObject().GetComponent<engine::SpriteRenderer>());
    return box;
}

float CameraDistance(const MainScene::Managers& game) { return glm::length(game.inGame->MainCam->GetTransform().GetPosition()); }

// A level started with `safeArea`, played past a tutorial's slide-in.
void StartLevelWith(GameSession& session, const engine::ScreenRect& safeArea) {
    engine::Screen::SetSafeArea(safeArea);
    session.GetManagers().inGame->StartNewGame(0);
    for (int i = 0; i < 30; ++i) session.Step(1.0f / 60.0f);
}

class TrayInsetTest : public ::testing::TestWithParam<Shape> {};

// On a phone with a home indicator the tray's frame and wells sit above the safe area's bottom
// edge, the board seen a little farther off for it; without one the camera is where it was.
TEST_P(TrayInsetTest, TheTrayKeepsClearOfTheBottomInset) {
    test::TempDir dir;
    const std::unique_ptr<GameSession> started = test::StartShapedSession(dir, GetParam().size);
    GameSession& session = *started;
    const glm::vec2 screen(GetParam().size);
    const MainScene::Managers& game = session.GetManagers();
    StartLevelWith(session, {0.0f, 0.0f, screen.x, screen.y});
    const float plainDistance = CameraDistance(game);

    const float bottom = GetParam().bottomInset;
    StartLevelWith(session, {0.0f, bottom, screen.x, screen.y - bottom - GetParam().topInset});
    const test::ScreenBox tray = DrawnTray(session.GetScene(), *game.inGame->MainCam);

    ASSERT_LT(tray.left, tray.right) << "no tray drawn";
    EXPECT_GE(tray.bottom, bottom) << "the tray reaches into the home indicator";
    EXPECT_GE(tray.left, 0.0f);
    EXPECT_LE(tray.right, screen.x);
    if (bottom == 0.0f)
        EXPECT_NEAR(CameraDistance(game), plainDistance, 1e-4f) << "a screen without a bottom inset moved the camera";
    else
        EXPECT_GE(CameraDistance(game), plainDistance) << "the board came nearer, so part of it may leave the view";
    engine::Screen::SetSafeArea({0.0f, 0.0f, screen.x, screen.y});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TrayInsetTest,
    ::testing::Values(Shape{"p9x22", {1080, 2640}, 0.0f, 0.0f}, Shape{"p9x22inset", {1080, 2640}, 102.0f, 141.0f},
                      Shape{"p390x844inset", {390, 844}, 34.0f, 47.0f}, Shape{"p1179x2556inset", {1179, 2556}, 102.0f, 177.0f},
                      Shape{"p430x932inset", {430, 932}, 34.0f, 59.0f}, Shape{"p1080x1920", {1080, 1920}, 0.0f, 0.0f},
                      Shape{"p1080x1920inset", {1080, 1920}, 90.0f, 0.0f}, Shape{"p1536x2048inset", {1536, 2048}, 40.0f, 48.0f},
                      Shape{"l1920x1080", {1920, 1080}, 0.0f, 0.0f}, Shape{"l1920x1080inset", {1920, 1080}, 42.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavimo
