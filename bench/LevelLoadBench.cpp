// A level built from its file, as the game builds the level it plays (read, parse, check,
// bake, template; GameContent::LoadSingleLevel, the game's content around it included), from
// the shipped file with its stored meshes and from the browser's compact copy, which the
// loader bakes ("baked": "at load", made by tools/levelindex into the build's web-content).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/scene/GameContent.h"

namespace {

namespace fs = std::filesystem;

void BM_LevelBuild(benchmark::State& state, const fs::path& file) {
    for (auto _ : state) {
        auto content = tavimo::GameContent::LoadSingleLevel(file);
        if (!content->Levels().Refused().empty()) state.SkipWithError(content->Levels().Refused().front().what());
        benchmark::DoNotOptimize(content);
    }
    state.counters["file bytes"] = static_cast<double>(fs::file_size(file));
}

// The smallest and the largest shipped level, each both ways.
const bool kRegistered = [] {
    for (const char* level : {"tutorial-1-pull", "level-040-grand-finale"}) {
        const std::string file = std::string(level) + ".json";
        benchmark::RegisterBenchmark((std::string("BM_LevelBuild/stored_meshes/") + level).c_str(), BM_LevelBuild,
                                     fs::path(TAVIMO_CONTENT_DIR) / "levels" / file)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_LevelBuild/baked_at_load/") + level).c_str(), BM_LevelBuild,
                                     fs::path(TAVIMO_WEB_LEVELS) / file)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
