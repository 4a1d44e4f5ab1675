#include "app/run/RunOptions.h"

#include <optional>

#include <charconv>
#include <string_view>
#include <cstdlib>
#include <tuple>

#include <CLI/CLI.hpp>
#include <iostream>
#include <set>

#include "engine/platform/window/Application.h"

#include "Scripts/Game/Common/LocalDataManager.h"
#include "engine/platform/io/JsonLimits.h"

namespace tavimo {
namespace {

// Far beyond any screen, and small enough that pixel arithmetic cannot overflow.
constexpr int kMaxScreenSide = 16384;

// One side of a screen size: digits only, 1 to kMaxScreenSide.
std::optional<int> ParseSide(std::string_view text) {
    int v = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || err != std::errc{} || end != text.data() + text.size() || v < 1 || v > kMaxScreenSide)
        return std::nullopt;
    return v;
}

// "1080x1920" → width and height; anything else is refused with the reason.
std::string ParseSize(const char* option, const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    const std::string_view all(text);
    const auto w = x == std::string::npos ? std::nullopt : ParseSide(all.substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : ParseSide(all.substr(x + 1));
    if (!w || !h)
        return std::string(option) + " takes WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxScreenSide) +
               ", such as 1080x1920, not '" + engine::JsonLimits::Excerpt(text) + "'";
    width = *w;
    height = *h;
    return {};
}

// Game seconds from 0 to 1e7, the whole text a number. The comparisons are written so that
// NaN, which is neither below nor above a range, fails them. (strtod: the browser build's
// library has no floating-point from_chars.)
std::optional<double> ParseGameSeconds(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !(v >= 0.0) || !(v <= 1e7)) return std::nullopt;
    return v;
}

// CLI11's range check lets NaN through (it asks whether the value is below or above the
// range, and NaN is neither); here the value must be shown to lie inside.
CLI::Validator FiniteSeconds() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            if (ParseGameSeconds(text)) return {};
            return "--max-seconds takes game seconds from 0 to 10000000, not '" + engine::JsonLimits::Excerpt(text) +
                   "'";
        },
        "SECONDS");
}

// "--screenshot T FILE" pairs, in the order given; T is game seconds, not negative.
void ParseScreenshots(const std::vector<std::string>& values, RunOptions& options) {
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        const std::optional<double> t = ParseGameSeconds(values[i]);
        if (!t)
            throw CLI::ValidationError("--screenshot", "the time must be game seconds (0 or more), not '" +
                                                           engine::JsonLimits::Excerpt(values[i]) + "'");
        options.screenshots.push_back({*t, values[i + 1]});
    }
}

void CheckSizes(const std::string& screen, const std::string& window, RunOptions& options) {
    for (const auto& [option, text, w, h] : {std::tuple<const char*, const std::string&, int&, int&>{"--screen", screen, options.screenWidth,
                                                                                                     options.screenHeight},
                                             {"--window", window, options.windowWidth, options.windowHeight}}) {
        if (text.empty()) continue;
        const std::string error = ParseSize(option, text, w, h);
        if (!error.empty()) throw CLI::ValidationError(option, error);
    }
}

// The first option named twice ("--fps 30 --fps=60"), or nothing; --screenshot is the one
// option meant to repeat. CLI11's own refusal ("At Most 1 required but received 2") does not
// say which option or what to do.
std::optional<std::string> RepeatedOption(int argc, char** argv) {
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") break;
        if (!arg.starts_with("--") || arg == "--screenshot") continue;
        const std::string name = arg.substr(0, arg.find('='));
        if (!seen.insert(name).second) return name;
    }
    return std::nullopt;
}

}  // namespace

std::optional<RunOptions> RunOptions::Parse(int argc, char** argv, int& exitCode) {
    RunOptions options;
    std::string screen;
    CLI::App app{"Tavimo: pull the pins, collect the balls, match three."};
    app.add_flag("--headless", options.headless, "Run without a window, at a fixed frame step");
    app.add_option("--data-dir", options.dataDir, "Folder for preferences and logs (default: the user's data folder)");
    app.add_option("--events", options.eventsPath, "Write the event log to this file, or '-' for standard output");
    app.add_option("--fps", options.fps, "Frames per second of a headless run (a test tool: players always get 60)")
        ->check(CLI::Range(1, 1000));
    app.add_option("--display-hz", options.displayHz,
                   "Play through the window's frame function on a simulated display of N Hz with a little jitter; "
                   "with --headless nothing is drawn")
        ->check(CLI::Range(1, 1000));
    app.add_option("--max-seconds", options.maxSeconds, "Game seconds after which a headless run stops")
        ->check(FiniteSeconds());
    app.add_flag("--until-still", options.untilStill,
                 "End the run once the level is lost, or once no tap is left and the board has come to rest");
    app.add_option("--screen", screen, "With --headless: screen size WIDTHxHEIGHT (default 1080x1920)");
    CLI::Option* version =
        app.add_option("--version", options.version, "Report this version instead of the build's; alone, print the build's version")
            ->expected(0, 1);
    app.add_option("--content-dir", options.contentDir, "Folder with levels/ (default: this build's content folder)");
    CLI::Option* levelFile =
        app.add_option("--level-file", options.levelFile, "Play this level file as the only level")->check(CLI::ExistingFile);
    app.add_flag("--watch", options.watch, "Reload the --level-file whenever it changes on disk and restart it")
        ->needs(levelFile);
    // Below the first tutorial there is no level; the top leaves room for the next index.
    app.add_option("--start-level", options.startLevel, "Jump to this level index before the first level starts")
        ->check(CLI::Range(-LocalDataManager::TutorialCt, LocalDataManager::MaxLevelIdx));
    app.add_option("--seed", options.seed,
                   "Deal every level with this seed (a later pass's deal: the seed there is the level index)");
    CLI::Option* script =
        app.add_option("--script", options.scriptPath, "Play the taps and presses of this script (a JSON array)")
            ->check(CLI::ExistingFile);
    CLI::Option* autoplay =
        app.add_flag("--autoplay", options.autoplay, "Play every level in order from its stored solution")->excludes(script);
    app.add_option("--attempts", options.attempts, "With --autoplay: play this many levels, going round the list")
        ->check(CLI::Range(1, 1000000))
        ->needs(autoplay);
    app.add_option("--soak-report", options.soakReport,
                   "With --autoplay: write one line of measurements per level attempt to this file")
        ->needs(autoplay);
    std::string window;
    app.add_option("--window", window, "Window size WIDTHxHEIGHT in screen coordinates (default 540x960)");
    app.add_flag("--fullscreen", options.fullscreen, "Fill the display");
    std::vector<std::string> screenshots;
    app.add_option("--screenshot", screenshots, "Capture the frame at game time T (seconds) to the PNG FILE; repeatable")
        ->type_size(2);
    app.add_option("--take-level-screenshots", options.levelScreenshotsDir,
                   "Capture the listed levels into this folder as level_NN.png, then exit (needs a window or offscreen)");
    app.add_option("--connectivity-url", options.connectivityUrl,
                   "Page fetched to check the device is online before the review prompt (default: none, "
                   "no request, counted offline)");
    app.add_option("--connectivity-ca", options.connectivityCa,
                   "Trust only this CA certificate (PEM) for that page instead of the system's; for tests")
        ->check(CLI::ExistingFile);
    try {
        if (const auto repeated = RepeatedOption(argc, argv))
            throw CLI::ArgumentMismatch(*repeated + " is given more than once: give each option once", CLI::ExitCodes::ArgumentMismatch);
        app.parse(argc, argv);
        if (options.headless && !options.levelScreenshotsDir.empty())
            throw CLI::ValidationError("--take-level-screenshots", "pictures need drawing: leave out --headless");
        if (version->count() > 0 && options.version.empty()) {
            std::cout << "tavimo " << engine::Application::GetVersion() << "\n";
            exitCode = 0;
            return std::nullopt;
        }
        CheckSizes(screen, window, options);
        // A window's screen is the window itself, at its pixel size: a size asked for
        // besides would be dropped without a word.
        if (!screen.empty() && !options.headless)
            throw CLI::ValidationError("--screen", "sets the screen of a --headless run; a window's screen is the "
                                                   "window: size it with --window WIDTHxHEIGHT (or --fullscreen)");
        ParseScreenshots(screenshots, options);
        options.maxSecondsGiven = app.count("--max-seconds") > 0;
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e);
        return std::nullopt;
    }
    return options;
}

}  // namespace tavimo
