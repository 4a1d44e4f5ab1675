/*
 * Brings a game board and the raw Box2D world beside it to a chosen moment, then measures game
 * frames one at a time. History and FrameMeter take turns as the board's raw stepper, called back
 * at the game's physics steps: the first keeps the raw world following and notes where it parts,
 * the second also measures the raw step and takes its cost out of the frame around it. Sample
 * indices and the measurement's name make up the callgrind dump names. Only one of the two may
 * hold the stepper at a time, so their lifetimes must not overlap.
 */
#include "bench/frames/FrameComparison.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
// Still uses its argument, so a name buffer that is read nowhere else raises no unused warning.
#define CALLGRIND_DUMP_STATS_AT(name) (void)(name)
#endif

#include "Scripts/Game/Ball/BallsManager.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/GameBoard.h"
#include "bench/support/RawWorld.h"

namespace tavimo::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAfterDropFrames = 90;    // 1.5 s
// 20 s at 60 frames a second: the wait for the pop-in ends here even if a ball is still spawning.
constexpr int kMaxPopInFrames = 1200;
constexpr int kMaxSolutionFrames = 60 * 60;
constexpr int kAfterLastTapFrames = 120;  // 2 s
// TAVIMO_BENCH_LEVELS has to be a string literal, since the compiler joins it to the path.
constexpr const char* kShippedLevels = TAVIMO_BENCH_LEVELS "/../../content/levels/";

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Static, kinematic and disabled bodies are left out, whatever their awake flag says.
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

// A name other than the four listed is taken as a shipped level's file name, with no balls dropped
// by the benchmark. A new bowl size therefore needs a line here, also for
// AllocationsPerSpawnedBall, which builds its names as "bowl N".
GameBoard::Layout LayoutFor(const std::string& board) {
    // The narrow bowl holds a few hundred balls; a thousand need the wide one.
    if (board == "bowl 50") return {TAVIMO_BENCH_LEVELS "/busy-bowl.json", 50, 16, ""};
    if (board == "bowl 200") return {TAVIMO_BENCH_LEVELS "/busy-bowl.json", 200, 16, ""};
    if (board == "bowl 1000") return {TAVIMO_BENCH_LEVELS "/wide-bowl.json", 1000, 32, ""};
    if (board == "ramp 50") return {TAVIMO_BENCH_LEVELS "/ramp-bowl.json", 50, 16, ""};
    const std::string level = std::string(kShippedLevels) + board;
    return {level + ".json", 0, 0, level + ".solution.json"};
}

// Before each of the game's steps outside the measured frames: the raw world follows and
// steps, and the first step at which the two worlds stand apart is noted.
class History {
public:
    explicit History(GameBoard& board) : board_(board) {
        board.SetRawStepper([this](RawWorld& raw, const b2World& game) {
            // Before following: a copy taken in anew would stand where its source does.
            if (firstApart_ < 0 && raw.BodiesApart(game) > 0) firstApart_ = frames_;
            raw.Follow(game);
            raw.SetBullets();
            raw.Step();
        });
    }
    // The callback captures this, so it has to leave the board before the object goes.
    ~History() { board_.SetRawStepper(nullptr); }
    void Tick() {
        board_.Tick();
        // Counted after the tick, so worlds found apart during the first tick are noted as frame
        // 0.
        ++frames_;
    }
    int Frames() const { return frames_; }
    int FirstApart() const { return firstApart_; }

private:
    GameBoard& board_;
    int frames_ = 0;
    int firstApart_ = -1;
};

// The pop-in loop tests before it ticks, so a board with no ball spawning stays at frame 0, as
// does a Solution scenario, which enters neither loop.
int ReachMoment(History& history, GameBoard& board, FrameComparison::Moment moment) {
    using Moment = FrameComparison::Moment;
    if (moment == Moment::AfterDrop)
        while (history.Frames() < kAfterDropFrames) history.Tick();
    if (moment == Moment::PopInEnd)
        while (history.Frames() < kMaxPopInFrames && AnyBallPoppingIn()) history.Tick();
    // A shipped level is measured from its start: its first tap is the solution's.
    (void)board;
    return history.Frames();
}

// One measured game frame. Callgrind's dumps split it at each raw step: "g/NAME/FRAME/PART"
// for the game's stretches, "r/NAME/STEP" for the raw steps; the raw world's following and
// bullets are in neither (the counters are zeroed after them), nor in the frame's time and
// allocations.
class FrameMeter {
public:
    FrameMeter(GameBoard& board, Measurement& m) : board_(board), m_(m) {
        board.SetRawStepper([this](RawWorld& raw, const b2World& game) { StepRaw(raw, game); });
    }
    ~FrameMeter() { board_.SetRawStepper(nullptr); }

    // TickGame runs StepRaw inside the timed window, so what StepRaw used is subtracted
    // afterwards: 900 µs with 300 µs spent there leaves 600 µs for the game. A frame with two
    // steps writes dumps 0, 1 and 2; one with none writes only dump 0.
    void Frame() {
        // The index this sample will get once pushed, by which Report::Attach finds the frame's
        // dumps again.
        const int frame = static_cast<int>(m_.game.size());
        for (int part = 0; part < kParts; ++part)
            std::snprintf(gameDumps_[part], sizeof gameDumps_[part], "g/%s/%d/%d", m_.name.c_str(), frame, part);
        part_ = 0;
        excludedMicros_ = 0.0;
        excludedAllocations_ = 0;
        excludedBox2D_ = 0;
        Measurement::Sample s;
        board_.PlaySolution();  // the benchmark's player, not the game
        const std::uint64_t allocations = AllocationCounter::Count();
        const std::uint64_t box2d = AllocationCounter::Box2DCount() + AllocationCounter::StackOverflowCount();
        CALLGRIND_ZERO_STATS;
        const auto start = Clock::now();
        s.steps = board_.TickGame();
        s.micros = MicrosSince(start);
        // StepRaw has moved part_ on by one for each step, so this names the stretch after the
        // last one.
        CALLGRIND_DUMP_STATS_AT(gameDumps_[part_]);
        s.micros -= excludedMicros_;
        s.allocations = AllocationCounter::Count() - allocations - excludedAllocations_;
        s.box2d = AllocationCounter::Box2DCount() + AllocationCounter::StackOverflowCount() - box2d - excludedBox2D_;
        m_.game.push_back(s);
    }

private:
    static constexpr int kParts = 4;  // a frame takes at most three steps

    // Two windows are nested here. The outer one covers following, bullets, the step and storing
    // the sample, and is taken out of the game frame; the inner one covers raw.Step() alone and
    // becomes the raw sample.
    void StepRaw(RawWorld& raw, const b2World& game) {
        // Closes the stretch of game work before this step, so it must come before part_ advances.
        CALLGRIND_DUMP_STATS_AT(gameDumps_[part_]);
        // With part_ at 3 the last name is in use; a fourth step would index past gameDumps_.
        if (part_ + 1 >= kParts) throw std::logic_error("a measured frame took more steps than it has dumps for");
        ++part_;
        const auto start = Clock::now();
        const std::uint64_t allocations = AllocationCounter::Count();
        const std::uint64_t box2d = AllocationCounter::Box2DCount() + AllocationCounter::StackOverflowCount();
        char rawDump[96];
        std::snprintf(rawDump, sizeof rawDump, "r/%s/%d", m_.name.c_str(), static_cast<int>(m_.raw.size()));
        raw.Follow(game);
        raw.SetBullets();
        Measurement::Sample s;
        const std::uint64_t stepAllocations = AllocationCounter::Count();
        const std::uint64_t stepBox2D = AllocationCounter::Box2DCount() + AllocationCounter::StackOverflowCount();
        CALLGRIND_ZERO_STATS;
        const auto stepStart = Clock::now();
        raw.Step();
        s.micros = MicrosSince(stepStart);
        CALLGRIND_DUMP_STATS_AT(rawDump);
        s.steps = 1;
        s.allocations = AllocationCounter::Count() - stepAllocations;
        s.box2d = AllocationCounter::Box2DCount() + AllocationCounter::StackOverflowCount() - stepBox2D;
        // Stored inside the outer window, so an allocation by the vector is not charged to the
        // game.
        m_.raw.push_back(s);
        excludedAllocations_ += AllocationCounter::Count() - allocations;
        excludedBox2D_ += AllocationCounter::Box2DCount() + AllocationCounter::StackOverflowCount() - box2d;
        excludedMicros_ += MicrosSince(start);
        // Drops the instructions spent here since the raw dump, so the next game stretch starts
        // from zero.
        CALLGRIND_ZERO_STATS;
    }

    GameBoard& board_;
    Measurement& m_;
    char gameDumps_[kParts][96] = {};
    int part_ = 0;
    double excludedMicros_ = 0.0;
    std::uint64_t excludedAllocations_ = 0;
    std::uint64_t excludedBox2D_ = 0;
};

// A solution is followed while it plays, up to 3600 frames; then afterLastTap counts the calls,
// and 120 of them return false before the 121st can end the stretch. The caller starts the counter
// at 0 and has to call this once a frame.
bool MeasuredEnough(const Measurement& m, GameBoard& board, FrameComparison::Moment moment, int& afterLastTap) {
    if (moment != FrameComparison::Moment::Solution)
        return static_cast<int>(m.game.size()) >= FrameComparison::kMeasuredFrames;
    if (board.SolutionPlaying() && m.game.size() < static_cast<std::size_t>(kMaxSolutionFrames)) return false;
    return ++afterLastTap > kAfterLastTapFrames && static_cast<int>(m.game.size()) >= FrameComparison::kMeasuredFrames;
}

}  // namespace

std::vector<FrameComparison::Scenario> FrameComparison::All() {
    std::vector<Scenario> all;
    for (const char* board : {"bowl 50", "bowl 200", "bowl 1000", "ramp 50"})
        for (const Moment moment : {Moment::AfterDrop, Moment::PopInEnd}) all.push_back({board, moment, true});
    // The largest shipped level (its droppers feeding and its ramp), and one with three droppers.
    all.push_back({"level-040-grand-finale", Moment::Solution, false});
    all.push_back({"level-038-three-droppers", Moment::Solution, false});
    return all;
}

// The name is also a key: it goes into the dump names Report::Attach looks up, and the report
// picks out the thousand-ball landing by its exact text.
std::string FrameComparison::NameOf(const Scenario& s) {
    switch (s.moment) {
        case Moment::AfterDrop: return s.board + ", 1.5 s after the drop";
        case Moment::PopInEnd: return s.board + ", end of pop-in";
        case Moment::Solution: return s.board + ", solution played";
    }
    return s.board;
}

Measurement FrameComparison::Run(const Scenario& scenario) {
    GameBoard board(LayoutFor(scenario.board));
    Measurement m;
    m.name = NameOf(scenario);
    {
        // The inner scope ends History before FrameMeter installs its stepper; ended later, its
        // destructor would remove the meter's.
        History history(board);
        m.framesToMoment = ReachMoment(history, board, scenario.moment);
        m.firstApartFrame = history.FirstApart();
    }
    m.awakeBodies = AwakeBodies(board.World());
    m.apartAtMoment = board.Raw().BodiesApart(board.World());
    m.game.reserve(kMaxSolutionFrames);
    // Three raw steps a frame at most: 3 * 3600 = 10800 samples.
    m.raw.reserve(3 * kMaxSolutionFrames);
    AllocationCounter::SetClassifying(true);
    CALLGRIND_START_INSTRUMENTATION;
    {
        FrameMeter meter(board, m);
        int afterLastTap = 0;
        while (!MeasuredEnough(m, board, scenario.moment, afterLastTap)) meter.Frame();
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    AllocationCounter::SetClassifying(false);
    m.apartAfter = board.Raw().BodiesApart(board.World());
    return m;
}

// The game's allocations during the release are counted apart and added to the first frame's
// sample, then the sum is shared among the 8 balls: 4 allocations over the whole stretch come out
// as 0.5 a ball.
FrameComparison::SpawnAllocations FrameComparison::AllocationsPerSpawnedBall(int balls) {
    constexpr int kSpawned = 8;  // one release of a dropper
    constexpr int kFollowedFrames = 90;
    const GameBoard::Layout layout = LayoutFor("bowl " + std::to_string(balls));
    GameBoard board(layout);
    {
        History history(board);
        ReachMoment(history, board, Moment::PopInEnd);
    }
    BallsManager::Instance().PrepareSpares(kSpawned);  // what the level's start does
    // Made out here: its copy of the file name is the benchmark's allocation, not the game's.
    const GameBoard::Layout release{layout.levelFile, kSpawned, layout.ballsPerRow, ""};
    Measurement m;
    m.name = "spawn";
    AllocationCounter::SetClassifying(true);
    {
        FrameMeter meter(board, m);
        // Reserved before the count is taken, so the vectors' own storage is not charged to the
        // balls.
        m.game.reserve(kFollowedFrames);
        m.raw.reserve(3 * kFollowedFrames);
        const std::uint64_t before = AllocationCounter::Count();
        GameBoard::SpawnBalls(release, balls);
        const std::uint64_t spawned = AllocationCounter::Count() - before;
        for (int i = 0; i < kFollowedFrames; ++i) meter.Frame();
        m.game.front().allocations += spawned;
    }
    AllocationCounter::SetClassifying(false);
    SpawnAllocations result;
    for (const auto& s : m.game) {
        result.game += static_cast<double>(s.allocations) / kSpawned;
        result.box2d += static_cast<double>(s.box2d) / kSpawned;
    }
    return result;
}

}  // namespace tavimo::bench
