// The game's frame against Box2D's own step of the same bodies at the same moment, for
// 50, 200 and 1,000 balls on a busy and on a resting board: wall time here, instructions
// from a second run of this program under callgrind when valgrind is installed. Prints the
// figures, and the headless speed of the busy 50-ball board against Box2D's alone over the
// same game time from the same moment; with --check, fails when a ratio is over its goal, a
// frame allocates, or a ball a dropper releases costs an allocation of the game's own (the
// speed and the times, which move with the machine's load, are never part of the check). A
// board whose Box2D step of the game's world is over the goal by itself is held instead to
// the game's own work being within the goal's margin (0.1) of the copy's step.
//   tavimo_frames [--check] [--no-callgrind] [--only "busy 200"]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/frames/CallgrindCounts.h"
#include "bench/frames/FrameComparison.h"

namespace {

using tavimo::bench::FrameComparison;
using tavimo::bench::Measurement;

constexpr double kRatioGoal = 1.1;
constexpr double kFrameBudgetMs = 8.3;  // 120 Hz
constexpr double kSpeedGoal = 1000.0;
constexpr int kSpeedFrames = 300;
// Box2D alone aging through the landing: steps taken first, then steps timed on both copies.
constexpr int kAgingSteps = 60;
constexpr int kAgingMeasured = 12;
// The landing of a thousand balls, from the busy moment until the pile has mostly come down.
constexpr int kLandingFrames = 90;

std::vector<FrameComparison::Scenario> Scenarios(const std::string& only) {
    std::vector<FrameComparison::Scenario> all;
    for (const auto moment : {FrameComparison::Moment::Busy, FrameComparison::Moment::Resting})
        for (const int balls : {50, 200, 1000})
            if (only.empty() || FrameComparison::NameOf({moment, balls}) == only) all.push_back({moment, balls});
    return all;
}

template <class F>
double Median(const std::vector<Measurement::Sample>& samples, F&& value, bool steppedOnly) {
    std::vector<double> v;
    for (const auto& s : samples)
        if (!steppedOnly || s.steps == 1) v.push_back(value(s));
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Worst(const std::vector<Measurement::Sample>& samples) {
    double worst = 0.0;
    for (const auto& s : samples) worst = std::max(worst, s.micros);
    return worst;
}

template <class F>
double PerSample(const std::vector<Measurement::Sample>& samples, F&& value) {
    double sum = 0.0;
    for (const auto& s : samples) sum += static_cast<double>(value(s));
    return samples.empty() ? 0.0 : sum / static_cast<double>(samples.size());
}

using Counts = std::map<std::string, tavimo::bench::CallgrindCounts::Dump>;

void Attach(Measurement::Sample& sample, const Counts& counts, const std::string& name) {
    if (auto it = counts.find(name); it != counts.end()) {
        sample.instructions = it->second.total;
        sample.stepInstructions = it->second.inStep;
    }
}

void AttachInstructions(std::vector<Measurement>& all, const Counts& counts) {
    for (auto& m : all) {
        for (std::size_t i = 0; i < m.game.size(); ++i) Attach(m.game[i], counts, "game/" + m.name + "/" + std::to_string(i));
        for (std::size_t i = 0; i < m.raw.size(); ++i) Attach(m.raw[i], counts, "raw/" + m.name + "/" + std::to_string(i));
    }
}

void AttachInstructions(FrameComparison::HeadlessRun& run, const Counts& counts) {
    Attach(run.game, counts, "speed/game");
    Attach(run.raw, counts, "speed/raw");
}

// This program again, under callgrind, measuring only; its dumps land in `folder`.
bool RunUnderCallgrind(const std::filesystem::path& folder, const std::string& only) {
    if (std::system("valgrind --version >/dev/null 2>&1") != 0) return false;
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return false;
    self[n] = '\0';
    const std::string command = "valgrind --tool=callgrind --instr-atstart=no --dump-instr=no --callgrind-out-file=" +
                                (folder / "cg.out").string() + " '" + std::string(self) +
                                "' --instructions-only" + (only.empty() ? "" : " --only '" + only + "'") +
                                " >/dev/null 2>" + (folder / "valgrind.txt").string();
    std::printf("counting instructions under callgrind (a few minutes)...\n");
    std::fflush(stdout);
    return std::system(command.c_str()) == 0;
}

struct Row {
    double ratio = 0.0;
    double allocations = 0.0;
};

Row PrintRow(const Measurement& m, bool haveInstructions) {
    auto micros = [](const Measurement::Sample& s) { return s.micros; };
    auto instructions = [](const Measurement::Sample& s) { return static_cast<double>(s.instructions); };
    const double gameUs = Median(m.game, micros, true);
    const double rawUs = Median(m.raw, micros, false);
    const double gameIr = Median(m.game, instructions, true);
    const double rawIr = Median(m.raw, instructions, false);
    Row row;
    row.ratio = haveInstructions ? gameIr / rawIr : gameUs / rawUs;
    row.allocations = PerSample(m.game, [](const auto& s) { return s.allocations; });
    const double pools = PerSample(m.game, [](const auto& s) { return s.box2d; });
    const double overflows = PerSample(m.game, [](const auto& s) { return s.stackOverflows; });
    const double rawAllocations =
        PerSample(m.raw, [](const auto& s) { return s.allocations + s.box2d + s.stackOverflows; });
    std::printf("| %-12s | %5d | %10.0f | %10.0f | %6.2f | %8.1f | %8.1f | %6.2f | %8.2f | %8.2f | %6.2f | %6.2f | %6.2f | %6.2f |\n",
                m.name.c_str(), m.awakeBodies, gameIr, rawIr, haveInstructions ? gameIr / rawIr : 0.0, gameUs, rawUs,
                gameUs / rawUs, Worst(m.game) / 1000.0, Worst(m.raw) / 1000.0, row.allocations, pools, overflows,
                rawAllocations);
    return row;
}

struct Split {
    double stepRatio = 0.0;  // Box2D's step of the game's world over the copy's step
    double ownShare = 0.0;   // the game's own work over the copy's step
};

// Where a game frame's instructions go: Box2D's step of the game's own world, against the
// copy's step of the same bodies, and what the game does around it. The first ratio is
// Box2D's alone (its broad phase keeps what the game's world went through, which a copy
// cannot take over); the second is the game's own work as a share of the copy's step.
std::vector<Split> PrintSplit(const std::vector<Measurement>& all) {
    std::printf("\nThe game frame split (median instructions): Box2D's step of the game's world, and the game's own work\n");
    std::printf("(the rest of the frame, Box2D calls made outside the step included), against the copy's step\n\n");
    std::printf("| board        | game's step | copy's step | step ratio | game's own | own / copy's step |\n");
    std::printf("|--------------|-------------|-------------|------------|------------|-------------------|\n");
    auto step = [](const Measurement::Sample& s) { return static_cast<double>(s.stepInstructions); };
    auto own = [](const Measurement::Sample& s) { return static_cast<double>(s.instructions - s.stepInstructions); };
    std::vector<Split> splits;
    for (const auto& m : all) {
        const double gameStep = Median(m.game, step, true);
        const double rawStep = Median(m.raw, step, false);
        const double gameOwn = Median(m.game, own, true);
        Split& split = splits.emplace_back();
        split.stepRatio = rawStep > 0 ? gameStep / rawStep : 0.0;
        split.ownShare = rawStep > 0 ? gameOwn / rawStep : 0.0;
        std::printf("| %-12s | %11.0f | %11.0f | %10.2f | %10.0f | %17.2f |\n", m.name.c_str(), gameStep, rawStep,
                    split.stepRatio, gameOwn, split.ownShare);
    }
    return splits;
}

// A board over the goal passes the check only where Box2D's step of the game's world is over
// it by itself, no work of the game's at all could bring it within; there the game's own work
// is held to the goal's margin over the copy's step instead.
bool RatioFails(const Measurement& m, double ratio, const Split* split) {
    if (ratio <= kRatioGoal) return false;
    if (!split || split->stepRatio <= kRatioGoal) return true;
    const bool fails = split->ownShare > kRatioGoal - 1.0;
    std::printf("%s: %.2f, over %.2f with Box2D's step of the game's world alone at %.2f; the game's own work is %.2f "
                "of the copy's step (held to %.2f)%s\n",
                m.name.c_str(), ratio, kRatioGoal, split->stepRatio, split->ownShare, kRatioGoal - 1.0,
                fails ? ": FAILS" : "");
    return fails;
}

// The game's speed and Box2D's alone over the same game time from the same moment.
void PrintSpeed(const FrameComparison::HeadlessRun& run, bool haveInstructions) {
    const double game = run.gameSeconds / (run.game.micros * 1e-6);
    const double raw = run.gameSeconds / (run.raw.micros * 1e-6);
    std::printf("\nheadless speed, busy 50 balls, %.0f game seconds (%d frames, %d physics steps) from the end of their pop-in,\n",
                run.gameSeconds, kSpeedFrames, run.game.steps);
    std::printf("against a copy of the world there taking the same steps (game seconds per wall second):\n");
    std::printf("  game %.0f, Box2D alone %.0f (goal %.0f); the game takes %.2fx Box2D's wall time\n", game, raw,
                kSpeedGoal, raw / game);
    if (haveInstructions) {
        std::printf("  instructions: game %llu, Box2D alone %llu, ratio %.2f\n",
                    static_cast<unsigned long long>(run.game.instructions),
                    static_cast<unsigned long long>(run.raw.instructions),
                    static_cast<double>(run.game.instructions) / static_cast<double>(run.raw.instructions));
        const auto rawSteps = static_cast<double>(run.raw.stepInstructions);
        std::printf("  of the game's, Box2D's steps %llu (%.2fx the copy's steps), the game's own %llu (%.2fx)\n",
                    static_cast<unsigned long long>(run.game.stepInstructions),
                    static_cast<double>(run.game.stepInstructions) / rawSteps,
                    static_cast<unsigned long long>(run.game.instructions - run.game.stepInstructions),
                    static_cast<double>(run.game.instructions - run.game.stepInstructions) / rawSteps);
    }
    if (raw < kSpeedGoal)
        std::printf("  Box2D alone is below the goal on this machine: no game on top of it can reach it here\n");
}

// The 120 Hz budget over the whole landing of a thousand balls, the game's and Box2D's alone.
void PrintLanding(const FrameComparison::Landing& l) {
    std::printf("1000 balls landing, %d frames (%d steps) from the busy moment, wall time: game frames median %.2f ms,\n"
                "worst %.2f ms; Box2D alone on a copy taken there, steps median %.2f ms, worst %.2f ms (budget %.1f ms)\n",
                kLandingFrames, l.steps, l.game.median, l.game.worst, l.raw.median, l.raw.worst, kFrameBudgetMs);
    std::printf("  what Box2D would need, copies taken there as well: no bullets, median %.2f ms, worst %.2f ms;\n"
                "  half the velocity iterations, median %.2f ms, worst %.2f ms\n",
                l.noBullets.median, l.noBullets.worst, l.halfIterations.median, l.halfIterations.worst);
}

// Whether a world that lived through the landing steps slower than a fresh copy of itself,
// with Box2D alone.
void PrintAging(const FrameComparison::Aging& a) {
    std::printf("Box2D alone, aged: a copy of the busy 1000-ball world stepped %d times through the landing takes\n"
                "%.2f ms a step (worst %.2f) over its next %d; a fresh copy of it from that same state %.2f ms (worst %.2f):\n"
                "%.2fx the time, with %d / %d contacts\n",
                kAgingSteps, a.aged.median, a.aged.worst, kAgingMeasured, a.fresh.median, a.fresh.worst,
                a.aged.median / a.fresh.median, a.agedContacts, a.freshContacts);
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    bool callgrind = true;
    bool instructionsOnly = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") check = true;
        else if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else if (arg == "--no-callgrind") callgrind = false;
        else if (arg == "--instructions-only") instructionsOnly = true;
        else {
            std::fprintf(stderr, "tavimo_frames: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    std::vector<Measurement> all;
    for (const auto& scenario : Scenarios(only)) all.push_back(FrameComparison::Run(scenario));
    FrameComparison::HeadlessRun speed = FrameComparison::HeadlessSpeed(50, kSpeedFrames);
    if (instructionsOnly) return 0;

    bool haveInstructions = false;
    if (callgrind) {
        const auto folder = std::filesystem::temp_directory_path() / ("tavimo-frames-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        if (RunUnderCallgrind(folder, only)) {
            const Counts counts = tavimo::bench::CallgrindCounts::Read(folder);
            AttachInstructions(all, counts);
            AttachInstructions(speed, counts);
            haveInstructions = true;
        }
        std::filesystem::remove_all(folder);
    }

    std::printf("\nOne game frame with one physics step against one raw Box2D step of a copy of the same world\n");
    std::printf("(medians of %d frames; Ir = instructions under callgrind; allocations a frame counted at malloc:\n",
                FrameComparison::kMeasuredFrames);
    std::printf(" allocs = the game's own, b2 pool / b2 stk = inside Box2D's step (pools, stack overflow),\n");
    std::printf(" Box2D = all of the raw world's per step; worst ms / b2 worst = the slowest game frame / raw step:\n");
    std::printf(" both slow at once is the machine's load, the game's alone is the game's own)\n\n");
    std::printf("| board        | awake | game Ir    | Box2D Ir   | ratio  | game us  | Box2D us | t ratio| worst ms | b2 worst | allocs | b2 pool| b2 stk | Box2D  |\n");
    std::printf("|--------------|-------|------------|------------|--------|----------|----------|--------|----------|----------|--------|--------|--------|--------|\n");
    bool failed = false;
    std::vector<Row> rows;
    for (const auto& m : all) {
        rows.push_back(PrintRow(m, haveInstructions));
        if (rows.back().allocations > 0.0) failed = true;
    }
    const std::vector<Split> splits = haveInstructions ? PrintSplit(all) : std::vector<Split>{};
    std::printf("\n");
    for (std::size_t i = 0; i < all.size(); ++i)
        if (RatioFails(all[i], rows[i].ratio, splits.empty() ? nullptr : &splits[i])) failed = true;
    std::printf("\nThe measured moment, in frames after the drop (busy: the last ball has just popped in), and the awake\n"
                "bodies once both took the measured steps, the game's world / the copy:");
    for (const auto& m : all)
        std::printf(" %s %d, %d / %d;", m.name.c_str(), m.framesToMoment, m.gameAwakeAfter, m.rawAwakeAfter);
    std::printf("\nBox2D contacts at the measured moment, the game's world / the copy:");
    for (const auto& m : all) std::printf(" %s %d / %d;", m.name.c_str(), m.gameContacts, m.rawContacts);
    std::printf("\nand once both took the measured steps:");
    for (const auto& m : all) std::printf(" %s %d / %d;", m.name.c_str(), m.gameContactsAfter, m.rawContactsAfter);
    std::printf("\nBox2D's broad-phase tree at the measured moment, height and quality (summed box area over the root's),\n"
                "the game's world / the copy:");
    for (const auto& m : all)
        std::printf(" %s %d, %.1f / %d, %.1f;", m.name.c_str(), m.gameTree.height, m.gameTree.quality, m.rawTree.height,
                    m.rawTree.quality);
    std::printf("\n");
    PrintSpeed(speed, haveInstructions);
    PrintLanding(FrameComparison::LandingTimes(1000, kLandingFrames));
    PrintAging(FrameComparison::AgedAgainstFresh(1000, kAgingSteps, kAgingMeasured));
    const FrameComparison::SpawnAllocations released = FrameComparison::AllocationsPerSpawnedBall(200);
    std::printf("a ball a dropper releases on a busy 200-ball board, and its next 1.5 s: %.2f heap allocations of the "
                "game's own a ball (goal 0), %.2f of Box2D's\n",
                released.game, released.box2d);
    if (released.game > 0.0) failed = true;
    std::printf("frame budget at 120 Hz: %.1f ms; goals: ratio <= %.2f, 0 allocations a frame (Box2D's stack overflow apart)\n",
                kFrameBudgetMs, kRatioGoal);
    if (!haveInstructions) std::printf("instructions not counted (no valgrind, or --no-callgrind): ratios by wall time, which other work on the machine disturbs\n");
    if (check && failed) {
        std::printf("bench check: FAILED\n");
        return 1;
    }
    if (check) std::printf("bench check: ok\n");
    return 0;
}
