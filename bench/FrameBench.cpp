// The cost of one frame of the real game on a busy board (the main scene as the game builds
// it: group passes, collector, tray and all), against one physics step of the same balls
// and tracks built without the game. Their ratio is what the game adds on top of physics.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "app/GameContent.h"
#include "app/MainScene.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/MemoryAnalyticsBackend.h"
#include "engine/platform/MemoryPrefsBackend.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/RecordingHapticsBackend.h"
#include "engine/platform/Screen.h"

namespace {

using tavimo::bench::AllocationCounter;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
// Frames from the drop until the board is dealt afresh: the balls fall about 2 s onto the
// bowl and settle, so a round holds falling, landing and resting play.
constexpr int kRoundFrames = 150;
constexpr int kBallsPerGroup = 8;
constexpr int kBallsPerRow = 16;

// A wide bowl from the floor to the top of the board, with one small group at its bottom.
tavimo::GameContent& BusyLevel() {
    static std::unique_ptr<tavimo::GameContent> content =
        tavimo::GameContent::LoadSingleLevel(TAVIMO_BENCH_LEVELS "/busy-bowl.json");
    return *content;
}

// The process-wide services as a headless run sets them, with in-memory backends.
void PrepareServices() {
    engine::Time::Reset();
    engine::MainThreadDispatcher::Reset();
    engine::Clock::UseGameTime(true);
    engine::Screen::Reset();
    engine::Screen::SetSize(1080, 1920);
    engine::PlayerPrefs::UseBackend(std::make_unique<engine::MemoryPrefsBackend>());
    engine::Analytics::Reset();
    engine::Analytics::UseBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
    engine::Haptics::UseBackend(std::make_unique<engine::RecordingHapticsBackend>());
    engine::Haptics::SetEnabled(true);
}

// The real game in play on the busy level, with `ballCount` balls spawned in rows above
// the bowl, in groups of eight, the way droppers spawn them.
class GameBoard {
public:
    explicit GameBoard(int ballCount) {
        PrepareServices();
        managers_ = tavimo::MainScene::Build(scene_, BusyLevel());
        loop_.onPhysicsStep = [this](float dt) { physics_.Step(dt); };
        loop_.onPlatformEvents = [] { engine::Input::BeginFrame(); };
        engine::Analytics::Initialize(0.1);
        managers_.root->SetActive(true);
        managers_.localData->SetCurLevelIdx(0);
        for (int i = 0; i < 30; ++i) loop_.Tick(kFrame);  // the level has started
        SpawnBalls(ballCount);
    }
    ~GameBoard() { engine::Clock::UseGameTime(false); }

    void Tick() { loop_.Tick(kFrame); }
    const engine::Scene& Scene() const { return scene_; }

private:
    static void SpawnBalls(int ballCount) {
        tavimo::BallsGroup* group = nullptr;
        for (int i = 0; i < ballCount; ++i) {
            if (i % kBallsPerGroup == 0) group = tavimo::BallsGroupsManager::Instance().SpawnNewBallsGroup(true);
            const glm::vec3 at(-4.125f + 0.55f * static_cast<float>(i % kBallsPerRow),
                               3.5f + 0.6f * static_cast<float>(i / kBallsPerRow), 0.0f);
            tavimo::BallsManager::Instance().SpawnRandBall(group, i % kBallsPerGroup, i % 3, at);
        }
    }

    // Declared in the order a headless run makes them; torn down in reverse.
    engine::Scene scene_;
    engine::PhysicsWorld2D physics_{scene_};
    tavimo::MainScene::Managers managers_;
    engine::FrameLoop loop_{scene_};
};

// The balls and tracks of a game board at the drop, copied so that physics alone can be
// built from them once the game is gone.
struct BodiesSnapshot {
    struct Edge {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec2 offset;
        std::vector<glm::vec2> points;
    };
    struct Disc {
        glm::vec3 position;
        float mass, linearDrag, angularDrag;
        bool continuous;
        float radius, friction, bounciness;
    };
    std::vector<Edge> edges;
    std::vector<Disc> discs;

    static BodiesSnapshot Of(int ballCount) {
        const GameBoard game(ballCount);
        BodiesSnapshot snapshot;
        for (const auto* edge : game.Scene().FindObjectsOfType<engine::EdgeCollider2D>())
            snapshot.edges.push_back({edge->GetTransform().GetPosition(), edge->GetTransform().GetRotation(),
                                      edge->offset, edge->points});
        for (const auto* circle : game.Scene().FindObjectsOfType<engine::CircleCollider2D>()) {
            const auto* body = circle->GetGameObject().GetComponent<engine::Rigidbody2D>();
            if (!body) continue;
            snapshot.discs.push_back({circle->GetTransform().GetPosition(), body->mass, body->linearDrag,
                                      body->angularDrag, body->continuousCollision, circle->radius,
                                      circle->friction, circle->bounciness});
        }
        return snapshot;
    }
};

// The same bodies and tracks in a world of their own: circles with the ball's body and
// material, edges where the game's tracks are.
class PhysicsBoard {
public:
    explicit PhysicsBoard(const BodiesSnapshot& snapshot) {
        engine::Time::Reset();
        for (const auto& edge : snapshot.edges) AddEdge(edge);
        for (const auto& disc : snapshot.discs) AddDisc(disc);
        world_.Step(engine::Time::fixedDeltaTime);  // everything joins
    }

    void Step() { world_.Step(engine::Time::fixedDeltaTime); }

private:
    void AddEdge(const BodiesSnapshot::Edge& edge) {
        auto& go = scene_.CreateGameObject("track");
        go.GetTransform().SetPosition(edge.position);
        go.GetTransform().SetRotation(edge.rotation);
        auto& collider = go.AddComponent<engine::EdgeCollider2D>();
        collider.points = edge.points;
        collider.offset = edge.offset;
    }

    void AddDisc(const BodiesSnapshot::Disc& disc) {
        auto& go = scene_.CreateGameObject("ball");
        go.GetTransform().SetPosition(disc.position);
        auto& body = go.AddComponent<engine::Rigidbody2D>();
        body.mass = disc.mass;
        body.linearDrag = disc.linearDrag;
        body.angularDrag = disc.angularDrag;
        body.continuousCollision = disc.continuous;
        auto& collider = go.AddComponent<engine::CircleCollider2D>();
        collider.radius = disc.radius;
        collider.friction = disc.friction;
        collider.bounciness = disc.bounciness;
    }

    engine::Scene scene_;
    engine::PhysicsWorld2D world_{scene_};
};

// Mean wall time of one physics step, by ball count, for the frame benchmark's ratio.
std::map<int, double>& StepMicros() {
    static std::map<int, double> micros;
    return micros;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Steps a physics-only board through `steps` rounds' worth of play; returns the mean step.
double TimeSteps(benchmark::State* state, int ballCount, std::int64_t steps) {
    const int roundSteps = static_cast<int>(kRoundFrames * kFrame / engine::Time::fixedDeltaTime);
    const BodiesSnapshot snapshot = BodiesSnapshot::Of(ballCount);
    std::unique_ptr<PhysicsBoard> board;
    Clock::duration spent{};
    std::int64_t done = 0;
    auto stepOnce = [&] {
        if (done % roundSteps == 0) {
            if (state) state->PauseTiming();
            board.reset();
            board = std::make_unique<PhysicsBoard>(snapshot);
            if (state) state->ResumeTiming();
        }
        const auto start = Clock::now();
        board->Step();
        spent += Clock::now() - start;
        ++done;
    };
    if (state) {
        for (auto _ : *state) stepOnce();
    } else {
        while (done < steps) stepOnce();
    }
    return Micros(spent) / static_cast<double>(done);
}

void BM_Box2DStep(benchmark::State& state) {
    const int ballCount = static_cast<int>(state.range(0));
    const double micros = TimeSteps(&state, ballCount, 0);
    StepMicros()[ballCount] = micros;
    state.counters["step_us"] = micros;
    state.counters["balls"] = ballCount;
}
BENCHMARK(BM_Box2DStep)->ArgName("balls")->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_GameFrame(benchmark::State& state) {
    const int ballCount = static_cast<int>(state.range(0));
    std::unique_ptr<GameBoard> board;
    Clock::duration spent{};
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (frames % kRoundFrames == 0) {
            state.PauseTiming();
            board.reset();
            board = std::make_unique<GameBoard>(ballCount);
            state.ResumeTiming();
        }
        const std::uint64_t before = AllocationCounter::Count();
        const auto start = Clock::now();
        board->Tick();
        spent += Clock::now() - start;
        allocations += AllocationCounter::Count() - before;
        ++frames;
    }
    const int onBoard = tavimo::BallsManager::Instance().GetBallsCt();
    board.reset();
    // Without the step benchmark in this run (a filter), the step is timed here.
    if (!StepMicros().contains(ballCount)) StepMicros()[ballCount] = TimeSteps(nullptr, ballCount, 500);
    const double frameMicros = Micros(spent) / static_cast<double>(frames);
    state.counters["frame_us"] = frameMicros;
    state.counters["step_us"] = StepMicros()[ballCount];
    state.counters["frame_per_step"] = frameMicros / StepMicros()[ballCount];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["balls"] = ballCount;
    state.counters["balls_on_board"] = onBoard;  // the spawned ones and the level's own
}
BENCHMARK(BM_GameFrame)->ArgName("balls")->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
// A fixed number of frames, for bench/callgrind.sh: the same work every run, whatever the clock says.
BENCHMARK(BM_GameFrame)->ArgName("balls")->Arg(50)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
