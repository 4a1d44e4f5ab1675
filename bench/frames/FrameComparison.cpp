#include "bench/frames/FrameComparison.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) (void)(name)
#endif

#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/GameBoard.h"
#include "bench/support/RawWorld.h"
#include "engine/physics2d/BodyRecord.h"
#include "engine/physics2d/ColliderRecord.h"
#include "engine/physics2d/PhysicsWorld2DImpl.h"

namespace tavimo::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Busy: the balls are falling onto and landing in the bowl, the last of them just popped in;
// a released ball is followed for this long.
constexpr int kBusyFrames = 90;
// Resting: every body asleep and no merge for this long, or the wait gives up.
constexpr int kQuietFrames = 60;
constexpr int kMaxRestFrames = 3600;

const b2World& WorldOf(GameBoard& board) { return board.Physics().GetImpl().world; }

// The physics layer's bullet rule, read off its records (a shape's user data is its
// collider's record): a continuous body is a bullet while it is fast for its thickness.
std::optional<float> BulletThickness(const b2Body& body) {
    const b2Fixture* fixture = body.GetFixtureList();
    if (!fixture) return std::nullopt;
    // Box2D 2.4 reads user data through a non-const accessor only.
    const std::uintptr_t data = const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
    const auto* collider = reinterpret_cast<const engine::ColliderRecord*>(data);
    const engine::BodyRecord* host = collider ? collider->host : nullptr;
    if (!host || !host->rigidbody->continuousCollision) return std::nullopt;
    return host->thickness;
}

int AwakeBodies(const b2World& world) {
    int awake = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake()) ++awake;
    return awake;
}

bool AnyBallPoppingIn() {
    for (const auto& ball : BallsManager::Instance().GetBalls())
        if (ball && ball->IsSpawning()) return true;
    return false;
}

// A dropped ball pops in, neither simulated nor full size, for up to ~1.7 s (longer for the
// last of a thousand). A copy of the world holds such a ball as it is then, out of the
// simulation for good, while the game's comes into it a few frames later: only once every
// ball is in play do the game and the copy step the same bodies.
int TickUntilPoppedIn(GameBoard& board) {
    constexpr int kMaxPopInFrames = 1200;
    int frames = 0;
    for (; frames < kMaxPopInFrames && AnyBallPoppingIn(); ++frames) board.Tick();
    return frames;
}

int GroupsWithBalls() {
    int groups = 0;
    for (const auto& group : BallsGroupsManager::Instance().GetBallsGroups())
        if (group && !group->Balls.empty()) ++groups;
    return groups;
}

GameBoard::Layout LayoutFor(int balls) {
    // The narrow bowl holds a few hundred balls; a thousand need the wide one.
    if (balls <= 200) return {TAVIMO_BENCH_LEVELS "/busy-bowl.json", balls, 16};
    return {TAVIMO_BENCH_LEVELS "/wide-bowl.json", balls, 32};
}

// How many frames after the drop the moment came.
int ReachMoment(GameBoard& board, FrameComparison::Moment moment) {
    if (moment == FrameComparison::Moment::Busy) return TickUntilPoppedIn(board);
    int quiet = 0;
    int groups = GroupsWithBalls();
    int frames = 0;
    for (; frames < kMaxRestFrames && quiet < kQuietFrames; ++frames) {
        board.Tick();
        const int now = GroupsWithBalls();
        quiet = (now == groups && AwakeBodies(WorldOf(board)) == 0) ? quiet + 1 : 0;
        groups = now;
    }
    return frames;
}

template <class F>
Measurement::Sample Measure(const std::string& dumpName, F&& work) {
    Measurement::Sample s;
    const std::uint64_t allocations = AllocationCounter::Count();
    const std::uint64_t overflows = AllocationCounter::StackOverflowCount();
    const std::uint64_t box2d = AllocationCounter::Box2DCount();
    CALLGRIND_ZERO_STATS;
    const auto start = Clock::now();
    s.steps = work();
    const auto end = Clock::now();
    CALLGRIND_DUMP_STATS_AT(dumpName.c_str());
    s.micros = std::chrono::duration<double, std::micro>(end - start).count();
    s.allocations = AllocationCounter::Count() - allocations;
    s.stackOverflows = AllocationCounter::StackOverflowCount() - overflows;
    s.box2d = AllocationCounter::Box2DCount() - box2d;
    return s;
}

// The game takes frames until one of them stepped, the copy one step.
void WarmUp(GameBoard& board, RawWorld& raw) {
    raw.SetBullets();
    raw.Step();
    for (int i = 0; i < 3 && board.Tick() == 0; ++i) {
    }
}

}  // namespace

std::string FrameComparison::NameOf(const Scenario& s) {
    return std::string(s.moment == Moment::Busy ? "busy" : "resting") + " " + std::to_string(s.balls);
}

Measurement FrameComparison::Run(const Scenario& scenario) {
    GameBoard board(LayoutFor(scenario.balls));
    const int framesToMoment = ReachMoment(board, scenario.moment);
    RawWorld raw(WorldOf(board), BulletThickness);
    WarmUp(board, raw);

    Measurement m;
    m.framesToMoment = framesToMoment;
    m.name = NameOf(scenario);
    m.balls = scenario.balls;
    m.awakeBodies = AwakeBodies(WorldOf(board));
    m.gameContacts = WorldOf(board).GetContactCount();
    m.rawContacts = raw.World().GetContactCount();
    m.gameTree = {WorldOf(board).GetTreeHeight(), WorldOf(board).GetTreeQuality()};
    m.rawTree = {raw.World().GetTreeHeight(), raw.World().GetTreeQuality()};
    AllocationCounter::SetClassifying(true);
    CALLGRIND_START_INSTRUMENTATION;
    int steps = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        m.game.push_back(Measure("game/" + m.name + "/" + std::to_string(i), [&] { return board.Tick(); }));
        steps += m.game.back().steps;
    }
    // The copy's bullets are set as the game's push sets them, outside the measured step.
    for (int i = 0; i < steps; ++i) {
        raw.SetBullets();
        m.raw.push_back(Measure("raw/" + m.name + "/" + std::to_string(i), [&] {
            raw.Step();
            return 1;
        }));
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    AllocationCounter::SetClassifying(false);
    m.gameContactsAfter = WorldOf(board).GetContactCount();
    m.rawContactsAfter = raw.World().GetContactCount();
    m.gameAwakeAfter = AwakeBodies(WorldOf(board));
    m.rawAwakeAfter = AwakeBodies(raw.World());
    return m;
}

FrameComparison::HeadlessRun FrameComparison::HeadlessSpeed(int balls, int frames) {
    GameBoard board(LayoutFor(balls));
    TickUntilPoppedIn(board);
    RawWorld raw(WorldOf(board), BulletThickness);
    HeadlessRun run;
    run.gameSeconds = frames * GameBoard::kFrame;
    CALLGRIND_START_INSTRUMENTATION;
    run.game = Measure("speed/game", [&] {
        int steps = 0;
        for (int i = 0; i < frames; ++i) steps += board.Tick();
        return steps;
    });
    run.raw = Measure("speed/raw", [&] {
        for (int i = 0; i < run.game.steps; ++i) {
            raw.SetBullets();
            raw.Step();
        }
        return run.game.steps;
    });
    CALLGRIND_STOP_INSTRUMENTATION;
    return run;
}

FrameComparison::SpawnAllocations FrameComparison::AllocationsPerSpawnedBall(int balls) {
    constexpr int kSpawned = 8;  // one release of a dropper
    GameBoard::Layout layout = LayoutFor(balls);
    GameBoard board(layout);
    ReachMoment(board, Moment::Busy);
    BallsManager::Instance().PrepareSpares(kSpawned);  // what the level's start does
    // Made out here: its copy of the file name is the benchmark's allocation, not the game's.
    const GameBoard::Layout release{layout.levelFile, kSpawned, layout.ballsPerRow};
    AllocationCounter::SetClassifying(true);
    const Measurement::Sample s = Measure("spawn", [&] {
        GameBoard::SpawnBalls(release, balls);
        for (int i = 0; i < kBusyFrames; ++i) board.Tick();
        return 0;
    });
    AllocationCounter::SetClassifying(false);
    const auto perBall = [](std::uint64_t n) { return static_cast<double>(n) / kSpawned; };
    return {perBall(s.allocations), perBall(s.box2d + s.stackOverflows)};
}

namespace {

using Times = FrameComparison::Times;

Times MedianAndWorst(std::vector<double> micros) {
    if (micros.empty()) return {};
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2] / 1000.0, micros.back() / 1000.0};
}

template <class F>
double MicrosOf(F&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

Times TimeSteps(RawWorld& world, int steps, int velocityIterations = engine::PhysicsWorld2D::kVelocityIterations) {
    std::vector<double> micros;
    for (int i = 0; i < steps; ++i) {
        world.SetBullets();
        micros.push_back(MicrosOf([&] { world.Step(velocityIterations); }));
    }
    return MedianAndWorst(std::move(micros));
}

}  // namespace

FrameComparison::Aging FrameComparison::AgedAgainstFresh(int balls, int agingSteps, int steps) {
    GameBoard board(LayoutFor(balls));
    ReachMoment(board, Moment::Busy);
    RawWorld aged(WorldOf(board), BulletThickness);
    TimeSteps(aged, agingSteps);
    RawWorld fresh(aged.World(), [&aged](const b2Body& body) { return aged.BulletThicknessOf(body); });
    Aging result;
    result.agedContacts = aged.World().GetContactCount();
    // The fresh copy builds its contacts in its first step: both take one unmeasured.
    TimeSteps(aged, 1);
    TimeSteps(fresh, 1);
    result.freshContacts = fresh.World().GetContactCount();
    result.aged = TimeSteps(aged, steps);
    result.fresh = TimeSteps(fresh, steps);
    return result;
}

// Each copy takes one unmeasured step, as the frame comparison's copy does.
FrameComparison::Landing FrameComparison::LandingTimes(int balls, int frames) {
    GameBoard board(LayoutFor(balls));
    ReachMoment(board, Moment::Busy);
    RawWorld raw(WorldOf(board), BulletThickness);
    RawWorld noBullets(WorldOf(board), BulletThickness);
    noBullets.DropBullets();
    RawWorld halfIterations(WorldOf(board), BulletThickness);
    const int halfVelocityIterations = engine::PhysicsWorld2D::kVelocityIterations / 2;
    TimeSteps(noBullets, 1);
    TimeSteps(halfIterations, 1, halfVelocityIterations);
    WarmUp(board, raw);
    std::vector<double> game;
    int steps = 0;
    for (int i = 0; i < frames; ++i) {
        int stepped = 0;
        const double micros = MicrosOf([&] { stepped = board.Tick(); });
        if (stepped == 0) continue;
        steps += stepped;
        game.push_back(micros);
    }
    Landing l;
    l.game = MedianAndWorst(std::move(game));
    l.raw = TimeSteps(raw, steps);
    l.noBullets = TimeSteps(noBullets, steps);
    l.halfIterations = TimeSteps(halfIterations, steps, halfVelocityIterations);
    l.steps = steps;
    return l;
}

}  // namespace tavimo::bench
