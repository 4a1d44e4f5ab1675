// One 2D physics step for a board of balls, at rest in a funnel and falling, with heap
// allocations per step. Box2D allocates through malloc, not operator new, so the count is
// the engine's own.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

using tavimo::bench::AllocationCounter;
constexpr float kStep = 0.02f;

// A funnel with a narrow flat bottom, and `count` balls in rows of 20 starting at `height`.
struct Board {
    engine::Scene scene;
    engine::PhysicsWorld2D world{scene};
    std::vector<engine::Rigidbody2D*> balls;

    Board(int count, float height) {
        scene.CreateGameObject("funnel").AddComponent<engine::EdgeCollider2D>().points = {
            {-8.0f, 14.0f}, {-1.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 14.0f}};
        for (int i = 0; i < count; ++i) {
            auto& ball = scene.CreateGameObject("ball");
            const float x = -5.2f + 0.55f * static_cast<float>(i % 20);
            const float y = height + 0.6f * static_cast<float>(i / 20);
            ball.GetTransform().SetPosition({x, y, 0.0f});
            auto& body = ball.AddComponent<engine::Rigidbody2D>();
            body.continuousCollision = true;
            ball.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
            balls.push_back(&body);
        }
        world.Step(kStep);  // everything joins
    }

    bool Asleep() const {
        for (const auto* ball : balls)
            if (ball->IsAwake()) return false;
        return true;
    }
};

void Report(benchmark::State& state, std::uint64_t allocations, std::int64_t steps) {
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["balls"] = static_cast<double>(state.range(0));
}

void BM_PhysicsStepResting(benchmark::State& state) {
    engine::Time::Reset();
    Board board(static_cast<int>(state.range(0)), 15.0f);
    for (int i = 0; i < 5000 && !board.Asleep(); ++i) board.world.Step(kStep);
    state.counters["asleep"] = board.Asleep() ? 1.0 : 0.0;

    std::uint64_t allocations = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCounter::Count();
        board.world.Step(kStep);
        allocations += AllocationCounter::Count() - before;
        ++steps;
    }
    Report(state, allocations, steps);
}
BENCHMARK(BM_PhysicsStepResting)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);

// Balls in free fall high above the funnel; the board is rebuilt (untimed) before they land.
void BM_PhysicsStepFalling(benchmark::State& state) {
    engine::Time::Reset();
    const int count = static_cast<int>(state.range(0));
    auto board = std::make_unique<Board>(count, 30.0f);
    std::uint64_t allocations = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        if (steps > 0 && steps % 50 == 0) {
            state.PauseTiming();
            board.reset();
            board = std::make_unique<Board>(count, 30.0f);
            state.ResumeTiming();
        }
        const std::uint64_t before = AllocationCounter::Count();
        board->world.Step(kStep);
        allocations += AllocationCounter::Count() - before;
        ++steps;
    }
    Report(state, allocations, steps);
}
BENCHMARK(BM_PhysicsStepFalling)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
