// The same board stepped the same way gives the same positions, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

std::uint64_t Mix(std::uint64_t hash, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xFFu)) * 1099511628211ull;
    return hash;
}

// Forty balls poured into a funnel, 300 steps of the frame loop, a hash of where they are.
std::uint64_t RunBoard() {
    engine::Time::Reset();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    engine::PhysicsWorld2D world(scene);
    loop.onPhysicsStep = [&](float dt) { world.Step(dt); };
    scene.CreateGameObject("funnel").AddComponent<engine::EdgeCollider2D>().points = {
        {-4.0f, 6.0f}, {-0.6f, 0.5f}, {-0.6f, -1.0f}, {0.6f, -1.0f}, {0.6f, 0.5f}, {4.0f, 6.0f}};
    std::vector<engine::GameObject*> balls;
    for (int i = 0; i < 40; ++i) {
        auto& ball = scene.CreateGameObject("ball");
        ball.GetTransform().SetPosition({-2.0f + 0.55f * static_cast<float>(i % 8), 7.0f + 0.6f * static_cast<float>(i / 8), 0.0f});
        ball.AddComponent<engine::Rigidbody2D>().continuousCollision = true;
        ball.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
        balls.push_back(&ball);
    }
    for (int step = 0; step < 300; ++step) loop.Tick(0.02f);
    std::uint64_t hash = 14695981039346656037ull;
    for (auto* ball : balls) {
        const glm::vec3 p = ball->GetTransform().GetPosition();
        hash = Mix(Mix(hash, p.x), p.y);
    }
    engine::Time::Reset();
    return hash;
}

TEST(DeterminismTest, SameBoardGivesBitIdenticalPositions) {
    const std::uint64_t first = RunBoard();
    // Different heap addresses the second time: nothing may depend on pointer order.
    std::vector<std::unique_ptr<char[]>> churn;
    for (int i = 0; i < 100; ++i) churn.push_back(std::make_unique<char[]>(static_cast<size_t>(24 + 40 * i)));
    EXPECT_EQ(RunBoard(), first);
}

}  // namespace
