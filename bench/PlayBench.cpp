// Simulation speed: game seconds played per wall-clock second, for the stored solution of
// every shipped level, played in-process by the headless runner as `tavimo --headless
// --level-file LEVEL --script SOLUTION` plays it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/run/HeadlessRunner.h"
#include "app/run/RunOptions.h"
#include "app/scene/GameContent.h"
#include "engine/loop/Time.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kSolutionSuffix = ".solution.json";

// A fresh data folder for every play, so each one starts from a new install.
class ScratchDataDir {
public:
    ScratchDataDir() : path_(fs::temp_directory_path() / ("tavimo-bench-" + std::to_string(::getpid()))) {}
    ~ScratchDataDir() { fs::remove_all(path_); }
    std::string Fresh() const {
        fs::remove_all(path_);
        fs::create_directories(path_);
        return path_.string();
    }

private:
    fs::path path_;
};

void BM_PlaySolution(benchmark::State& state, const fs::path& level, const fs::path& solution) {
    const ScratchDataDir data;
    tavimo::RunOptions options;
    options.headless = true;
    options.maxSeconds = 120.0;
    options.levelFile = level.string();
    options.scriptPath = solution.string();
    // Tutorials play by themselves; a regular level is asked for by its index.
    if (!level.filename().string().starts_with("tutorial-")) options.startLevel = 0;
    double gameSeconds = 0.0;
    std::chrono::steady_clock::duration wall{};
    int exitCode = 0;
    for (auto _ : state) {
        state.PauseTiming();
        options.dataDir = data.Fresh();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        exitCode |= tavimo::HeadlessRunner(options).Run();
        wall += std::chrono::steady_clock::now() - start;
        gameSeconds += engine::Time::timeAsDouble;
    }
    const double wallSeconds = std::chrono::duration<double>(wall).count();
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    if (exitCode != 0) state.SkipWithError("the run failed");
}

// One benchmark a shipped level that has a stored solution.
bool RegisterLevels() {
    const fs::path folder = tavimo::GameContent::DefaultFolder() / "levels";
    std::vector<fs::path> solutions;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(kSolutionSuffix)) solutions.push_back(entry.path());
    }
    std::sort(solutions.begin(), solutions.end());
    for (const fs::path& solution : solutions) {
        const std::string file = solution.filename().string();
        const std::string name = file.substr(0, file.size() - std::string(kSolutionSuffix).size());
        benchmark::RegisterBenchmark(("BM_PlaySolution/" + name).c_str(), BM_PlaySolution, folder / (name + ".json"),
                                     solution)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}
const bool g_registered = RegisterLevels();

}  // namespace
