// tavimo-levels: the level designers' tool.
//   tavimo-levels validate FILE…       schema, references, board, the deal's conditions, bake freshness
//   tavimo-levels bake FILE…           runs the track tool and rewrites each file's "baked" section
//   tavimo-levels bake --check FILE…   fails for every file whose bake is stale
//   tavimo-levels solve FILE…          finds a winning order of taps and stores NAME.solution.json
//   tavimo-levels replay FILE…         fails for every level whose stored solution no longer wins
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/levels/LevelsTool.h"

namespace {

CLI::App* AddSolve(CLI::App& app, std::vector<std::string>& files, tavimo::SolveLimits& limits) {
    CLI::App* solve = app.add_subcommand("solve", "Search the tap orders of each level by playing it; store the first win");
    solve->add_option("--max-taps", limits.maxTaps, "Longest order of taps tried")->check(CLI::Range(1, 64));
    solve->add_option("--max-orders", limits.maxOrders, "Game runs per level")->check(CLI::Range(1, 1000000));
    solve->add_option("--max-seconds", limits.maxSeconds, "Wall-clock seconds per level")->check(CLI::Range(0.0, 1e7));
    solve->add_option("--jobs", limits.jobs, "Game runs at a time (default: one per core)")->check(CLI::Range(1, 1024));
    solve->add_option("files", files, "Level files")->required()->check(CLI::ExistingFile);
    return solve;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"tavimo-levels: check, bake, solve and replay Tavimo level files"};
    app.require_subcommand(1);
    std::vector<std::string> validateFiles;
    CLI::App* validate = app.add_subcommand("validate", "Check level files; prints 'FILE: ok' or one line per fault");
    validate->add_option("files", validateFiles, "Level files")->required()->check(CLI::ExistingFile);
    std::vector<std::string> bakeFiles;
    bool check = false;
    CLI::App* bake = app.add_subcommand("bake", "Bake the tracks' meshes and colliders into level files");
    bake->add_flag("--check", check, "Write nothing; fail for every file whose bake is stale");
    bake->add_option("files", bakeFiles, "Level files")->required()->check(CLI::ExistingFile);
    std::vector<std::string> solveFiles;
    tavimo::SolveLimits limits;
    limits.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    CLI::App* solve = AddSolve(app, solveFiles, limits);
    std::vector<std::string> replayFiles;
    CLI::App* replay = app.add_subcommand("replay", "Play each level's stored solution; fail when it no longer wins");
    replay->add_option("files", replayFiles, "Level files")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    tavimo::LevelsTool tool(std::cout);
    if (validate->parsed()) return tool.Validate(validateFiles);
    if (solve->parsed()) return tool.Solve(solveFiles, limits);
    if (replay->parsed()) return tool.Replay(replayFiles);
    return tool.Bake(bakeFiles, check);
}
