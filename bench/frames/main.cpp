// The game's own work against Box2D's step, over at least 90 frames of play (frames without a
// physics step included) at two moments of a drop of 50, 200 and 1,000 balls into a bowl and
// of 50 onto a long slide ramp, and over the whole solution of two shipped levels (the
// largest, with droppers and a ramp, and one with three droppers). Beside the game, from the
// level's first frame, a raw Box2D world goes through the same history (RawWorld) and shows
// what Box2D's own step costs. Wall time from three runs here, instructions from a run of
// each board under callgrind when valgrind is installed (instruction counts repeat exactly).
// With --check, fails while a goal is unmet: the game's own work at most 5 % of its Box2D
// step on the goal boards at both moments, no allocation of the game's own in a frame or for a
// ball a dropper releases. Wall-time worsts are reported, never held to a goal.
//   tavimo_frames [--check] [--no-callgrind] [--runs N] [--only "bowl 200, end of pop-in"]
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/frames/CallgrindCounts.h"
#include "bench/frames/FrameComparison.h"
#include "bench/frames/Report.h"

namespace {

using tavimo::bench::FrameComparison;
using tavimo::bench::Measurement;
using tavimo::bench::Report;

constexpr int kCallgrindJobs = 8;

struct Options {
    bool check = false;
    bool callgrind = true;
    bool instructionsOnly = false;
    int runs = 3;
    std::string only;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") o.check = true;
        else if (arg == "--only" && i + 1 < argc) o.only = argv[++i];
        else if (arg == "--runs" && i + 1 < argc) o.runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--no-callgrind") o.callgrind = false;
        else if (arg == "--instructions-only") o.instructionsOnly = true;
        else {
            std::fprintf(stderr, "tavimo_frames: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

std::vector<FrameComparison::Scenario> Chosen(const std::string& only) {
    std::vector<FrameComparison::Scenario> chosen;
    for (const auto& s : FrameComparison::All())
        if (only.empty() || FrameComparison::NameOf(s) == only) chosen.push_back(s);
    return chosen;
}

std::string Self() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    self[n] = '\0';
    return self;
}

// This program again under callgrind, measuring one board only, its dumps in `folder`.
pid_t StartCallgrind(const std::string& self, const std::string& name, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const std::string out = "--callgrind-out-file=" + (folder / "cg.out").string();
    const std::string log = "--log-file=" + (folder / "valgrind.txt").string();
    if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
    execlp("valgrind", "valgrind", "--tool=callgrind", "--instr-atstart=no", "--dump-instr=no", out.c_str(),
           log.c_str(), self.c_str(), "--instructions-only", "--runs", "1", "--only", name.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
}

// Every chosen board under callgrind, a few at a time; the counts of those that finished.
bool CountInstructions(const std::vector<FrameComparison::Scenario>& scenarios, std::vector<Measurement>& all) {
    if (std::system("valgrind --version >/dev/null 2>&1") != 0) return false;
    const std::string self = Self();
    const auto root = std::filesystem::temp_directory_path() / ("tavimo-frames-" + std::to_string(getpid()));
    std::printf("counting instructions under callgrind, %d boards at a time (a few minutes)...\n", kCallgrindJobs);
    std::fflush(stdout);
    std::map<pid_t, std::size_t> running;
    bool allFinished = true;
    auto waitOne = [&] {
        int status = 0;
        const pid_t done = wait(&status);
        if (done <= 0) return;
        const std::size_t i = running.at(done);
        running.erase(done);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("callgrind run of %s failed (see %s)\n", all[i].name.c_str(),
                        (root / std::to_string(i) / "valgrind.txt").c_str());
            allFinished = false;
            return;
        }
        Report::Attach(all[i], tavimo::bench::CallgrindCounts::Read(root / std::to_string(i)));
    };
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        if (running.size() >= kCallgrindJobs) waitOne();
        running[StartCallgrind(self, all[i].name, root / std::to_string(i))] = i;
    }
    while (!running.empty()) waitOne();
    if (allFinished) std::filesystem::remove_all(root);
    return allFinished;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    const auto scenarios = Chosen(options.only);
    if (scenarios.empty()) {
        std::fprintf(stderr, "tavimo_frames: no board is called '%s'\n", options.only.c_str());
        return 2;
    }
    // The first run's measurements are kept whole; later runs give their times.
    std::vector<Measurement> all;
    std::vector<std::vector<Measurement>> timings(scenarios.size());
    for (int run = 0; run < options.runs; ++run)
        for (std::size_t i = 0; i < scenarios.size(); ++i) {
            Measurement m = FrameComparison::Run(scenarios[i]);
            if (run == 0) all.push_back(m);
            timings[i].push_back(std::move(m));
        }
    if (options.instructionsOnly) return 0;
    const bool haveInstructions = options.callgrind && CountInstructions(scenarios, all);
    const auto released = FrameComparison::AllocationsPerSpawnedBall(200);
    const bool met = Report::Print(scenarios, all, timings, released, haveInstructions);
    if (!options.check) return 0;
    std::printf("bench check: %s\n", met ? "ok, every goal met" : "FAILED, a goal is not met");
    return met ? 0 : 1;
}
