// tavimo-levels: the level designers' tool.
//   tavimo-levels validate FILE…       schema, references, board, the deal's conditions, bake freshness,
//                                      one name a level; warns of values the game ignores
//   tavimo-levels bake FILE…           runs the track tool and rewrites each file's "baked" section,
//                                      unless the file would then not pass validate
//   tavimo-levels bake --check FILE…   fails for every file whose bake is stale
//   tavimo-levels solve FILE…          explores tap orders; stores the shortest win as NAME.solution.json
//   tavimo-levels deals FILE…          solves the boards later passes deal; stores their wins as NAME.deals.json
//   tavimo-levels replay FILE…         fails for every level whose stored solution no longer wins
//                                      (--display-hz 30,144: on simulated displays, as players see it)
//   tavimo-levels difficulty --table T FILE…   measures every level into the table T (--check: is T current)
//   tavimo-levels sheet --out P FILE…  draws every level offscreen into the contact sheet P
// Stored solutions (NAME.solution.json) among the files are skipped, so content/levels/*.json works.
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/levels/LevelsTool.h"

namespace {

void AddLimits(CLI::App& command, tavimo::SolveLimits& limits) {
    command.add_option("--max-orders", limits.maxOrders, "Orders played per level (a fixed sample when there are more)")
        ->check(CLI::Range(1, 1000000));
    command.add_option("--max-seconds", limits.maxSeconds, "Wall-clock seconds per level")->check(CLI::Range(0.0, 1e7));
    command.add_option("--jobs", limits.jobs, "Game runs at a time (default: one per core)")->check(CLI::Range(1, 1024));
}

CLI::App* AddFiles(CLI::App& command, std::vector<std::string>& files) {
    command.add_option("files", files, "Level files")->required()->check(CLI::ExistingFile);
    return &command;
}

// "30,60,144": whole rates from 1 to 1000, comma separated.
CLI::Validator RateList() {
    return CLI::Validator(
        [](std::string& list) -> std::string {
            std::stringstream in(list);
            int count = 0;
            for (std::string hz; std::getline(in, hz, ','); ++count) {
                const bool digits = !hz.empty() && hz.size() <= 4 && hz.find_first_not_of("0123456789") == std::string::npos;
                if (!digits || std::stoi(hz) < 1 || std::stoi(hz) > 1000) return "'" + hz + "' is not a rate from 1 to 1000 Hz";
            }
            return count > 0 ? "" : "no rate given";
        },
        "HZ[,HZ…]");
}

// The display rates asked for, or else the one headless rate.
std::vector<tavimo::FrameRate> ReplayRates(int fps, const std::vector<int>& displayRates) {
    if (displayRates.empty()) return {tavimo::FrameRate(fps)};
    std::vector<tavimo::FrameRate> rates;
    for (const int hz : displayRates) rates.push_back(tavimo::FrameRate::OnDisplay(hz));
    return rates;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"tavimo-levels: check, bake, solve, replay and measure Tavimo level files"};
    app.require_subcommand(1);
    std::vector<std::string> files;
    CLI::App* validate = AddFiles(*app.add_subcommand("validate", "Check level files; prints 'FILE: ok' or one line per fault"), files);
    bool check = false;
    CLI::App* bake = AddFiles(*app.add_subcommand("bake", "Bake the tracks' meshes and colliders into level files"), files);
    bake->add_flag("--check", check, "Write nothing; fail for every file whose bake is stale");

    tavimo::SolveLimits limits;
    limits.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool update = false;
    CLI::App* solve = AddFiles(*app.add_subcommand("solve", "Explore the tap orders of each level by playing it; store the shortest win"), files);
    AddLimits(*solve, limits);
    solve->add_flag("--update", update, "Replace a stored solution when the search finds a shorter win");

    int fps = 60;
    CLI::App* replay = AddFiles(*app.add_subcommand("replay", "Play each level's stored solution; fail when it no longer wins"), files);
    CLI::Option* fpsOption = replay->add_option("--fps", fps, "Frames per second of a headless replay (a test tool)")->check(CLI::Range(1, 1000));
    std::vector<int> displayRates;
    // One value, split at its commas, so that the files after it stay files.
    replay->add_option_function<std::string>(
              "--display-hz",
              [&displayRates](const std::string& list) {
                  std::stringstream in(list);
                  for (std::string hz; std::getline(in, hz, ',');) displayRates.push_back(std::stoi(hz));
              },
              "Replay through the window's frame function on simulated displays of these rates (comma separated)")
        ->check(RateList())
        ->excludes(fpsOption);

    int passes = 4;
    CLI::App* deals = AddFiles(*app.add_subcommand("deals", "Solve the boards later passes deal and store their wins as NAME.deals.json"), files);
    AddLimits(*deals, limits);
    deals->add_option("--passes", passes, "Passes of the play order to cover (the first included)")->check(CLI::Range(1, 1000));

    std::string table;
    CLI::App* difficulty = AddFiles(*app.add_subcommand("difficulty", "Measure every level and write the difficulty table"), files);
    AddLimits(*difficulty, limits);
    difficulty->add_option("--table", table, "The table to write or check (Markdown)")->required();
    difficulty->add_flag("--check", check, "Play nothing; fail when the table is not current for these levels");
    std::string sheetFile;
    bool afterFirstTap = false;
    CLI::App* sheet = AddFiles(*app.add_subcommand("sheet", "Draw every level offscreen into one contact sheet PNG"), files);
    sheet->add_option("--out", sheetFile, "The PNG to write")->required();
    sheet->add_flag("--after-first-tap", afterFirstTap, "Also draw each level just after its stored solution's first tap");
    CLI11_PARSE(app, argc, argv);

    tavimo::LevelsTool tool(std::cout);
    if (validate->parsed()) return tool.Validate(files);
    if (solve->parsed()) return tool.Solve(files, limits, update);
    if (deals->parsed()) return tool.Deals(files, limits, passes);
    if (replay->parsed()) return tool.Replay(files, ReplayRates(fps, displayRates));
    if (sheet->parsed()) return tool.Sheet(files, sheetFile, afterFirstTap);
    if (difficulty->parsed()) return tool.Difficulty(files, limits, table, check);
    return tool.Bake(files, check);
}
