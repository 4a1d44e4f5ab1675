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
//   tavimo-levels generate [--count N] [--seed S] [--idea NAME…] [--win-share MIN-MAX]
//                                      builds levels from building blocks and keeps those the solver
//                                      proves to lie in the band, in a folder of their own (--out)
// Stored solutions (NAME.solution.json) among the files are skipped, so content/levels/*.json works.
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/levels/LevelsTool.h"
#include "tools/levels/generate/LevelGenerator.h"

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

// "5-40": a band of win shares in percent.
CLI::Validator BandText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::string why;
            return tavimo::WinShareBand::Parse(text, why) ? "" : why;
        },
        "MIN-MAX");
}

CLI::App* AddGenerate(CLI::App& app, tavimo::GenerateOptions& options, std::vector<std::string>& ideas, std::string& band,
                      std::string& pins) {
    CLI::App* generate = app.add_subcommand(
        "generate", "Build candidate levels from building blocks; keep those proven to lie in the band of win shares");
    generate->add_option("--count", options.count, "Candidates to keep")->check(CLI::Range(1, 1000));
    generate->add_option("--seed", options.seed, "The same seed and options give the same candidates");
    generate->add_option("--idea", ideas, "Building blocks to use: " + tavimo::BlockIdeas::List() + " (default: all)")
        ->check([](const std::string& name) {
            return tavimo::BlockIdeas::Parse(name) ? "" : "'" + name + "' is no building block; known: " + tavimo::BlockIdeas::List();
        });
    generate->add_option("--win-share", band, "Band of win shares to keep, in percent (default 5-50)")->check(BandText());
    generate->add_option("--pins", pins, "Pins a candidate has, MIN-MAX (default 3-5)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                int low = 0, high = 0;
                char dash = 0;
                std::stringstream in(text);
                const bool read = (in >> low >> dash >> high) && dash == '-' && in.peek() == EOF;
                return read && low >= 1 && low <= high && high <= 12 ? "" : "'" + text + "' is not MIN-MAX from 1 to 12";
            },
            "MIN-MAX"));
    generate->add_option("--attempts", options.attempts, "Candidates built at most")->check(CLI::Range(1, 1000000));
    generate->add_option("--max-seconds", options.maxSeconds, "Wall-clock seconds for the whole search")
        ->check(CLI::Range(0.0, 1e7));
    generate->add_option("--max-orders", options.limits.maxOrders, "Tap orders a candidate may have (all are played)")
        ->check(CLI::Range(1, 1000000));
    generate->add_option("--min-orders", options.minOrders, "Tap orders a candidate has at least")->check(CLI::Range(1, 1000000));
    generate->add_option("--jobs", options.limits.jobs, "Game runs at a time (default: one per core)")->check(CLI::Range(1, 1024));
    generate->add_option("--out", options.out, "The folder to write (default build/generated-levels; never content/levels)");
    return generate;
}

void ApplyGenerate(tavimo::GenerateOptions& options, const std::vector<std::string>& ideas, const std::string& band,
                   const std::string& pins) {
    for (const std::string& idea : ideas) options.ideas.push_back(*tavimo::BlockIdeas::Parse(idea));
    std::string why;
    if (!band.empty()) options.band = *tavimo::WinShareBand::Parse(band, why);
    if (!pins.empty()) {
        char dash = 0;
        std::stringstream(pins) >> options.minPins >> dash >> options.maxPins;
    }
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
    CLI::App* similar = AddFiles(*app.add_subcommand("similar", "Name the shipped level whose board is most like each file's"), files);
    tavimo::GenerateOptions generateOptions;
    generateOptions.limits.jobs = limits.jobs;
    std::vector<std::string> ideas;
    std::string band, pins;
    CLI::App* generate = AddGenerate(app, generateOptions, ideas, band, pins);
    CLI11_PARSE(app, argc, argv);

    tavimo::LevelsTool tool(std::cout);
    if (generate->parsed()) {
        ApplyGenerate(generateOptions, ideas, band, pins);
        return tavimo::LevelGenerator::Run(generateOptions, std::cout);
    }
    if (validate->parsed()) return tool.Validate(files);
    if (solve->parsed()) return tool.Solve(files, limits, update);
    if (deals->parsed()) return tool.Deals(files, limits, passes);
    if (replay->parsed()) return tool.Replay(files, ReplayRates(fps, displayRates));
    if (similar->parsed()) return tool.Similar(files);
    if (sheet->parsed()) return tool.Sheet(files, sheetFile, afterFirstTap);
    if (difficulty->parsed()) return tool.Difficulty(files, limits, table, check);
    return tool.Bake(files, check);
}
