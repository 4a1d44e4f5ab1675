#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Common/GameState.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "app/run/GameSession.h"
#include "app/scene/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};

// Points spread evenly over a unit sphere: the drawn ball's outline on screen is the outline
// of these points' projections, whatever the perspective does to it.
std::vector<glm::vec3> SpherePoints() {
    std::vector<glm::vec3> points;
    constexpr int kCount = 400;
    const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < kCount; ++i) {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kCount;
        const float ring = std::sqrt(1.0f - y * y);
        const float angle = golden * static_cast<float>(i);
        points.emplace_back(ring * std::cos(angle), y, ring * std::sin(angle));
    }
    return points;
}

// The drawn ball's radius: its rim, the outermost of its parts.
float DrawnRadius(const Ball& ball) {
    const engine::GameObject* rim = ball.GetGameObject().FindChild("Rim");
    const float size = rim ? rim->GetComponent<engine::SpriteRenderer>()->size.x : 0.0f;
    return 0.5f * size * ball.GetTransform().GetLossyScale().x;
}

// Where the ball's sphere is drawn: the flight may draw it away from the ball's own place.
glm::vec3 DrawnCentre(const Ball& ball) {
    const engine::GameObject* sphere = ball.GetGameObject().FindChild("Mesh");
    return sphere ? sphere->GetTransform().GetPosition() : ball.GetTransform().GetPosition();
}

// How far the ball's drawn disc reaches past the screen's edges, in pixels (0 when inside).
float PixelsOffScreen(const engine::Camera& camera, const Ball& ball, glm::vec2 screen) {
    static const std::vector<glm::vec3> sphere = SpherePoints();
    const glm::vec3 centre = DrawnCentre(ball);
    const float radius = DrawnRadius(ball);
    float worst = 0.0f;
    for (const glm::vec3& direction : sphere) {
        const glm::vec3 p = camera.WorldToScreenPoint(centre + direction * radius);
        worst = std::max({worst, -p.x, p.x - screen.x, -p.y, p.y - screen.y});
    }
    return worst;
}

class FlightOnScreenTest : public ::testing::TestWithParam<Shape> {};

// The belt of level-010 carries balls to both sides of the board; every one of them rolls
// along it, drops off its end, flies into the tray and hops along it with its whole disc on
// the screen, from the level's start to its win.
TEST_P(FlightOnScreenTest, EveryBallOfTheBeltLevelStaysOnScreen) {
    const std::string levels = (GameContent::DefaultFolder() / "levels").string();
    test::TempDir dir;
    RunOptions options;
    options.headless = true;
    options.dataDir = dir.Sub("data");
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    options.levelFile = levels + "/level-010-belt-across.json";
    options.scriptPath = levels + "/level-010-belt-across.solution.json";
    options.maxSeconds = 60.0;
    GameSession session(options);
    session.Start();
    const glm::vec2 screen(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    int flyingFrames = 0;
    int offFrames = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        session.Step(1.0f / 60.0f);
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        session.GetScene().ForEachInHierarchy(false, [&](engine::GameObject& go) {
            const Ball* ball = go.GetComponent<Ball>();
            if (!ball) return;
            flyingFrames += ball->GetCurBallState() == BallState::Moving ? 1 : 0;
            // Every ball-frame off the screen counts; the first twenty are told.
            const float off = PixelsOffScreen(*camera, *ball, screen);
            if (off <= 0.5f || ++offFrames > 20) return;
            const glm::vec3 at = DrawnCentre(*ball);
            ADD_FAILURE() << "frame " << frame << ": ball " << go.GetName() << " (" << ToString(ball->GetCurBallState())
                          << ") drawn at (" << at.x << ", " << at.y << ", " << at.z << ") is " << off
                          << " px off the screen";
        });
        if (GameStateManager::Instance().CurGameState == GameState::LevelComplete) break;
    }
    EXPECT_EQ(offFrames, 0) << "ball-frames drawn off the screen";
    EXPECT_EQ(GameStateManager::Instance().CurGameState, GameState::LevelComplete) << "the solution no longer wins";
    EXPECT_GT(flyingFrames, 0) << "no ball flew";
}

INSTANTIATE_TEST_SUITE_P(Screens, FlightOnScreenTest,
                         ::testing::Values(Shape{"p9x22", 1080, 2640}, Shape{"p390x844", 390, 844},
                                           Shape{"p1080x1920", 1080, 1920}, Shape{"p1536x2048", 1536, 2048},
                                           Shape{"l1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavimo
