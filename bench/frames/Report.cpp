/*
 * Joins callgrind counts to measured samples and prints the results as Markdown tables followed by
 * a verdict on the goals. Attach has to run on a measurement before Print if its instruction
 * figures are to be filled; Print then chooses the tables by whether instructions were counted and
 * returns what PrintGoals decides. The printers share StatsOf and Sum, which take a value function
 * to pick one figure out of each sample. Scenarios, measurements and timings are parallel lists:
 * index i means the same scenario in all three, and the other two must be at least as long as the
 * measurements.
 */
#include "bench/frames/Report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace tavimo::bench {
namespace {

using Sample = Measurement::Sample;
using Value = std::function<double(const Sample&)>;

// Spread picks one of these fields by member pointer, so a field it is to print must be a double.
struct Stats {
    double median = 0.0;
    double mean = 0.0;
    double worst = 0.0;
};

// Sorting gives both the median and the worst, which is the largest value. The median is the
// element at size / 2, without averaging: of 90 samples it is v[45], the 46th smallest. No samples
// give all zeros.
Stats StatsOf(const std::vector<Sample>& samples, const Value& value) {
    std::vector<double> v;
    for (const Sample& s : samples) v.push_back(value(s));
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    double sum = 0.0;
    for (const double x : v) sum += x;
    return {v[v.size() / 2], sum / static_cast<double>(v.size()), v.back()};
}

double Sum(const std::vector<Sample>& samples, const Value& value) {
    double sum = 0.0;
    for (const Sample& s : samples) sum += value(s);
    return sum;
}

// A frame may take no step or several, so the frame count cannot stand in for this: frames with 1,
// 0 and 2 steps give 3.
int Steps(const std::vector<Sample>& samples) {
    int steps = 0;
    for (const Sample& s : samples) steps += s.steps;
    return steps;
}

const Value kInstructions = [](const Sample& s) { return static_cast<double>(s.instructions); };
const Value kStep = [](const Sample& s) { return static_cast<double>(s.stepInstructions); };
const Value kOwn = [](const Sample& s) { return static_cast<double>(s.Own()); };
// Samples hold microseconds, while the printed times are in ms.
const Value kMillis = [](const Sample& s) { return s.micros / 1000.0; };
const Value kAllocations = [](const Sample& s) { return static_cast<double>(s.allocations); };
// Kept apart from kAllocations, so a total of both needs two sums, as in the raw column of
// PrintTimes.
const Value kBox2D = [](const Sample& s) { return static_cast<double>(s.box2d); };

// A ratio of sums, not a mean of the frames' ratios, so a frame without a step still adds its own
// work: own work of 10 and 20 against steps of 100 and 0 gives 30 / 100 = 0.3.
double OwnShare(const Measurement& m) {
    const double step = Sum(m.game, kStep);
    return step > 0.0 ? Sum(m.game, kOwn) / step : 0.0;
}

// The limits belong to the larger unit: 999 prints as 999, 1000 as 1.0k and 2,500,000 as 2.50M.
std::string Count(double n) {
    char text[32];
    if (n >= 1e6) std::snprintf(text, sizeof text, "%.2fM", n / 1e6);
    else if (n >= 1e3) std::snprintf(text, sizeof text, "%.1fk", n / 1e3);
    else std::snprintf(text, sizeof text, "%.0f", n);
    return text;
}

// "a–b" over the runs, or "a" when they agree to the digits shown.
std::string Spread(const std::vector<Measurement>& runs, bool raw, double Stats::*field) {
    double lo = 1e300;
    double hi = 0.0;
    for (const Measurement& m : runs) {
        // The spread is between the runs' medians, means or worsts, as field chooses, not between
        // single samples.
        const double x = StatsOf(raw ? m.raw : m.game, kMillis).*field;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", lo);
    std::string low = text;
    std::snprintf(text, sizeof text, "%.3f", hi);
    // Compared as printed: 0.1231 and 0.1234 both read 0.123 and show as one number.
    return low == text ? low : low + "–" + text;
}

void PrintHeadline(const std::vector<FrameComparison::Scenario>& scenarios, const std::vector<Measurement>& all) {
    std::printf("\nThe game's own work (a frame's instructions outside b2World::Step, Box2D calls the game makes\n"
                "outside the step included) over its Box2D step, summed over the stretch (frames without a step\n"
                "included):\n\n");
    std::printf("| board, moment | frames (steps) | game's own | game's Box2D step | own / step | goal ≤ %.2f |\n",
                Report::kOwnShareGoal);
    std::printf("|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Measurement& m = all[i];
        const double share = OwnShare(m);
        // A share equal to the goal counts as met.
        const char* verdict = !scenarios[i].goal ? "(reported)" : share <= Report::kOwnShareGoal ? "met" : "not met";
        // The strings Count returns last until the end of this printf call, so their c_str() can
        // be passed on here but not kept.
        std::printf("| %s | %zu (%d) | %s | %s | %.3f | %s |\n", m.name.c_str(), m.game.size(), Steps(m.game),
                    Count(Sum(m.game, kOwn)).c_str(), Count(Sum(m.game, kStep)).c_str(), share, verdict);
    }
}

void PrintInstructions(const std::vector<Measurement>& all) {
    std::printf("\nInstructions a frame (every frame) and a raw step of the same-history world: median / mean / worst;\n"
                "the last column is the game's Box2D steps over the raw world's, summed:\n\n");
    std::printf("| board, moment | game frame | game's own | raw Box2D step | game's step / raw step |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const Measurement& m : all) {
        const auto row = [](const Stats& s) { return Count(s.median) + " / " + Count(s.mean) + " / " + Count(s.worst); };
        // The whole total of the raw dumps, set below against only the part of the game's dumps
        // inside b2World::Step. With no raw instructions the ratio prints as 0.000 instead of
        // dividing by zero.
        const double raw = Sum(m.raw, kInstructions);
        std::printf("| %s | %s | %s | %s | %.3f |\n", m.name.c_str(), row(StatsOf(m.game, kInstructions)).c_str(),
                    row(StatsOf(m.game, kOwn)).c_str(), row(StatsOf(m.raw, kInstructions)).c_str(),
                    raw > 0.0 ? Sum(m.game, kStep) / raw : 0.0);
    }
}

// Times come from timings, which holds a list of runs for each scenario; allocations come from the
// one measurement in all.
void PrintTimes(const std::vector<Measurement>& all, const std::vector<std::vector<Measurement>>& timings) {
    std::printf("\nWall time in ms (the spread over %zu runs): a game frame (every frame, the raw world's work taken\n"
                "out) and a raw step: median / mean / worst; allocations counted at malloc: the game's own in the\n"
                "whole stretch, Box2D's inside the game's steps a frame, all of the raw world's a step:\n\n",
                timings.empty() ? 0 : timings.front().size());
    std::printf("| board, moment | game frame | raw Box2D step | game's own allocations | Box2D's a frame | raw's a step |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Measurement& m = all[i];
        const auto row = [&](bool raw) {
            return Spread(timings[i], raw, &Stats::median) + " / " + Spread(timings[i], raw, &Stats::mean) + " / " +
                   Spread(timings[i], raw, &Stats::worst);
        };
        // At least 1, so a stretch without samples prints zeros instead of dividing by zero.
        const double frames = std::max<double>(1.0, static_cast<double>(m.game.size()));
        const double steps = std::max<double>(1.0, static_cast<double>(m.raw.size()));
        std::printf("| %s | %s | %s | %.0f | %.2f | %.2f |\n", m.name.c_str(), row(false).c_str(), row(true).c_str(),
                    Sum(m.game, kAllocations), Sum(m.game, kBox2D) / frames,
                    (Sum(m.raw, kAllocations) + Sum(m.raw, kBox2D)) / steps);
    }
}

void PrintApart(const std::vector<Measurement>& all) {
    std::printf("\nThe worlds side by side: awake bodies at the moment; the frame after the drop at which a ball of\n"
                "the raw world first stood apart from the game's (not the same bits; never: -); balls apart at the\n"
                "moment and after the measured frames:\n");
    for (const Measurement& m : all) {
        // Frame 0 is a real answer, so only a negative value prints as a dash. The first parting
        // is looked for only up to the moment, so a dash can stand beside balls apart after the
        // measured frames.
        const std::string first = m.firstApartFrame < 0 ? "-" : std::to_string(m.firstApartFrame);
        std::printf("  %s: moment at frame %d, %d awake; first apart %s; apart %d, then %d\n", m.name.c_str(),
                    m.framesToMoment, m.awakeBodies, first.c_str(), m.apartAtMoment, m.apartAfter);
    }
}

// The thousand-ball landing: the game's worst frame against Box2D's own worst step beside it.
void PrintLanding(const std::vector<Measurement>& all, const std::vector<std::vector<Measurement>>& timings) {
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Measurement& m = all[i];
        // Has to match the text FrameComparison::NameOf builds; if the wording there changes, this
        // paragraph drops out without an error.
        if (m.name != "bowl 1000, end of pop-in") continue;
        std::printf("\nThe landing of 1,000 balls (%zu frames from the end of the pop-in): the game's worst frame %s "
                    "instructions, %s ms; Box2D's own worst step of the same-history world %s, %s ms\n",
                    m.game.size(), Count(StatsOf(m.game, kInstructions).worst).c_str(),
                    Spread(timings[i], false, &Stats::worst).c_str(), Count(StatsOf(m.raw, kInstructions).worst).c_str(),
                    Spread(timings[i], true, &Stats::worst).c_str());
    }
}

// Scenarios marked as goals are held to the share of own work and to no allocations of the game's
// own; the released ball is held to no allocations as well. A miss does not end the listing, it
// only turns the result false.
bool PrintGoals(const std::vector<FrameComparison::Scenario>& scenarios, const std::vector<Measurement>& all,
                const FrameComparison::SpawnAllocations& released, bool haveInstructions) {
    std::printf("\nGoals:\n");
    bool met = true;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!scenarios[i].goal) continue;
        const double share = OwnShare(all[i]);
        // Without counted instructions this goal fails rather than being skipped, so one scenario
        // with a goal is enough to make the result false.
        const bool ok = haveInstructions && share <= Report::kOwnShareGoal;
        met = met && ok;
        if (haveInstructions)
            std::printf("  %s: the game's own work %.1f %% of its Box2D step (goal ≤ %.0f %%): %s\n", all[i].name.c_str(),
                        100.0 * share, 100.0 * Report::kOwnShareGoal, ok ? "met" : "not met");
        else
            std::printf("  %s: the game's own work: not counted (no callgrind): not met\n", all[i].name.c_str());
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Measurement& m = all[i];
        const double own = Sum(m.game, kAllocations);
        // Scenarios without a goal are listed too but leave the result alone. The comparison with
        // 0.0 is exact, since the sum is made of whole counts that are never negative.
        if (scenarios[i].goal) met = met && own == 0.0;
        std::printf("  %s: %.0f allocations of the game's own in %zu frames (goal 0): %s\n", m.name.c_str(), own,
                    m.game.size(), !scenarios[i].goal ? "reported" : own == 0.0 ? "met" : "not met");
    }
    met = met && released.game == 0.0;
    std::printf("  a ball a dropper releases on a 200-ball bowl, and its next 1.5 s: %.2f allocations of the game's own "
                "(goal 0): %s; Box2D's %.2f\n",
                released.game, released.game == 0.0 ? "met" : "not met", released.box2d);
    return met;
}

}  // namespace

// A game frame is spread over one dump for each stretch between raw steps, and their counts are
// added up; a raw step has a single dump, whose counts are assigned. The adding needs game samples
// that start at zero, so call this once for each measurement. Samples without a dump keep the
// values they had.
void Report::Attach(Measurement& m, const std::map<std::string, CallgrindCounts::Dump>& counts) {
    const std::string game = "g/" + m.name + "/";
    for (std::size_t i = 0; i < m.game.size(); ++i) {
        // The closing slash keeps frame 1 from taking frame 10's dumps: "g/NAME/1/" is not a
        // prefix of "g/NAME/10/0".
        const std::string frame = game + std::to_string(i) + "/";
        // The map is sorted, so keys with this prefix stand together: the walk starts at the first
        // and ends at the first key without it. A frame with two steps matches parts 0, 1 and 2.
        for (auto it = counts.lower_bound(frame); it != counts.end() && it->first.starts_with(frame); ++it) {
            m.game[i].instructions += it->second.total;
            m.game[i].stepInstructions += it->second.inStep;
        }
    }
    for (std::size_t i = 0; i < m.raw.size(); ++i)
        if (const auto it = counts.find("r/" + m.name + "/" + std::to_string(i)); it != counts.end()) {
            m.raw[i].instructions = it->second.total;
            m.raw[i].stepInstructions = it->second.inStep;
        }
}

bool Report::Print(const std::vector<FrameComparison::Scenario>& scenarios, const std::vector<Measurement>& all,
                   const std::vector<std::vector<Measurement>>& timings,
                   const FrameComparison::SpawnAllocations& released, bool haveInstructions) {
    if (haveInstructions) {
        PrintHeadline(scenarios, all);
        PrintInstructions(all);
    } else {
        std::printf("\ninstructions not counted (no valgrind, or --no-callgrind): only times below\n");
    }
    // Printed either way, since times and allocations are measured without callgrind too.
    PrintTimes(all, timings);
    PrintApart(all);
    PrintLanding(all, timings);
    return PrintGoals(scenarios, all, released, haveInstructions);
}

}  // namespace tavimo::bench
