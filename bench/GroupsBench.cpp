// One frame of the group passes (speed split, distance split, merge) over a board of
// balls, with heap allocations per frame. A board at rest must allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"

namespace {

using tavimo::bench::AllocationCounter;

constexpr int kGroupSize = 5;
constexpr int kGroupsPerRow = 6;
constexpr float kBallGap = 0.5f;  // touching within a group
// Groups 2 units apart in both directions, twice the touching distance: no merge ever.
constexpr float kGroupGapX = (kGroupSize - 1) * kBallGap + 2.0f;
constexpr float kGroupGapY = 2.0f;

// A level of rows of groups, each a short row of touching balls, all registered and settled
// in. Falling balls all move down at a speed far over the rest threshold.
class GroupsBoard {
public:
    GroupsBoard(int ballCount, bool falling) : world_(scene_) {
        engine::Time::Reset();
        world_.SetGravity({0.0f, 0.0f});  // the passes only read velocities; nothing steps
        BuildBallTemplate();
        auto& level = scene_.CreateGameObject("Level").AddComponent<tavimo::Level>();
        tavimo::LevelSetup::Instance().CurLvl = &level;
        PlaceGroups(level.GetGameObject(), ballCount);
        tavimo::BallsManager::Instance().SetUp();
        world_.Step(engine::Time::fixedDeltaTime);  // the bodies join the world
        for (const auto& ball : tavimo::BallsManager::Instance().GetBalls()) {
            ball->AliveTime = -10.0f;
            ball->GetCurRb()->SetVelocity({0.0f, falling ? -4.0f : 0.0f});
        }
    }

    tavimo::BallsGroupsManager& Groups() { return tavimo::BallsGroupsManager::Instance(); }

private:
    void BuildBallTemplate() {
        engine::GameObject& root = ball_.Root();
        root.AddComponent<engine::Rigidbody2D>();
        root.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
        root.AddComponent<tavimo::Ball>();
        root.CreateChild("Mesh").AddComponent<engine::MeshRenderer>();
    }

    void PlaceGroups(engine::GameObject& level, int ballCount) {
        const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
        for (int g = 0; g * kGroupSize < ballCount; ++g) {
            auto& group = level.CreateChild("Group").AddComponent<tavimo::BallsGroup>();
            const glm::vec3 origin(static_cast<float>(g % kGroupsPerRow) * kGroupGapX,
                                   static_cast<float>(g / kGroupsPerRow) * kGroupGapY, 0.0f);
            for (int i = 0; i < kGroupSize && g * kGroupSize + i < ballCount; ++i) {
                const glm::vec3 at = origin + glm::vec3(static_cast<float>(i) * kBallGap, 0.0f, 0.0f);
                auto& go = engine::Instantiate(ball_.Root(), at, noRotation, &level.GetTransform());
                group.Balls.emplace_back(go.GetComponent<tavimo::Ball>());
            }
        }
    }

    engine::Scene scene_;
    engine::PhysicsWorld2D world_;
    engine::Template ball_{"Ball"};
};

int FilledGroups(const tavimo::BallsGroupsManager& groups) {
    int filled = 0;
    for (const auto& group : groups.GetBallsGroups()) filled += group && !group->Balls.empty() ? 1 : 0;
    return filled;
}

void BM_GroupPasses(benchmark::State& state) {
    const int ballCount = static_cast<int>(state.range(0));
    const bool falling = state.range(1) != 0;
    GroupsBoard board(ballCount, falling);
    tavimo::BallsGroupsManager& groups = board.Groups();
    for (int i = 0; i < 3; ++i) groups.Update();  // warm: the reused lists have grown

    const int groupCount = FilledGroups(groups);
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        groups.Update();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
    state.counters["balls"] = ballCount;
    state.counters["groups"] = groupCount;
    state.counters["groups_changed"] = FilledGroups(groups) != groupCount ? 1 : 0;  // a split or merge happened
    state.SetLabel(falling ? "falling" : "resting");
}
BENCHMARK(BM_GroupPasses)
    ->ArgNames({"balls", "falling"})
    ->Args({60, 0})
    ->Args({300, 0})
    ->Args({60, 1})
    ->Args({300, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
