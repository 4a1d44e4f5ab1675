/*
 * Turns the command line into a RunOptions value, or into an exit code when the program should
 * stop. Parse binds options to fields of a local object, which CLI11 fills while parsing and
 * checks against the attached limits. The screen size is the exception: it arrives as text and
 * ParseScreen splits it afterwards. Its error is thrown as a CLI11 error, so both kinds of refusal
 * leave through the same handler.
 */
#include "app/RunOptions.h"

#include <charconv>
#include <string_view>

#include <CLI/CLI.hpp>

#include "Scripts/Game/Common/LocalDataManager.h"
#include "engine/platform/JsonLimits.h"

namespace tavimo {
namespace {

// Far beyond any screen, and small enough that pixel arithmetic cannot overflow.
constexpr int kMaxScreenSide = 16384;

// One side of a screen size: digits only, 1 to kMaxScreenSide.
std::optional<int> ParseSide(std::string_view text) {
    int v = 0;
    // from_chars takes neither leading spaces nor a plus sign and stops at the first character
    // that does not fit. Comparing end with the end of the text therefore refuses "1080px". A
    // minus sign does parse, and v < 1 refuses it; a number too large for int sets err.
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || err != std::errc{} || end != text.data() + text.size() || v < 1 || v > kMaxScreenSide)
        return std::nullopt;
    return v;
}

// "1080x1920" → width and height; anything else is refused with the reason.
std::string ParseScreen(const std::string& text, RunOptions& options) {
    // The split is at the first x, so "1080x1920x3" leaves "1920x3" as the height, which ParseSide
    // refuses. Without an x both sides are empty.
    const auto x = text.find_first_of("xX");
    const std::string_view all(text);
    const auto w = x == std::string::npos ? std::nullopt : ParseSide(all.substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : ParseSide(all.substr(x + 1));
    if (!w || !h)
        return "--screen takes WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxScreenSide) +
               ", such as 1080x1920, not '" + engine::JsonLimits::Excerpt(text) + "'";
    // Written after both sides have passed, so refused text leaves the defaults untouched.
    options.screenWidth = *w;
    options.screenHeight = *h;
    // An empty string means success; any other result is the message to show.
    return {};
}

// CLI11's range check lets NaN through (it asks whether the value is below or above the
// range, and NaN is neither); here the value must be shown to lie inside.
CLI::Validator FiniteSeconds() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            double v = 0.0;
            // from_chars also reads "inf" and "nan". Infinity fails the upper limit and NaN fails
            // both comparisons, while "1e3" passes as 1000.
            const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (err == std::errc{} && end == text.data() + text.size() && v >= 0.0 && v <= 1e7)
                return {};
            return "--max-seconds takes game seconds from 0 to 10000000, not '" + engine::JsonLimits::Excerpt(text) +
                   "'";
        },
        "SECONDS");
}

}  // namespace

std::optional<RunOptions> RunOptions::Parse(int argc, char** argv, int& exitCode) {
    RunOptions options;
    std::string screen;
    CLI::App app{"Tavimo: pull the pins, collect the balls, match three."};
    app.add_flag("--headless", options.headless, "Run without a window, at a fixed frame step");
    app.add_option("--data-dir", options.dataDir, "Folder for preferences and logs (default: the user's data folder)");
    app.add_option("--events", options.eventsPath, "Write the event log to this file, or '-' for standard output");
    // The lower limit matters beyond sense: HeadlessRunner::Run divides by this number.
    app.add_option("--fps", options.fps, "Frames per second of a headless run")->check(CLI::Range(1, 1000));
    app.add_option("--max-seconds", options.maxSeconds, "Game seconds after which a headless run stops")
        ->check(FiniteSeconds());
    app.add_option("--screen", screen, "Screen size WIDTHxHEIGHT (default 1080x1920)");
    // An ordinary option that takes a value; it does not print a version and quit.
    app.add_option("--version", options.version, "Report this version instead of the build's");
    app.add_option("--content-dir", options.contentDir, "Folder with levels/ (default: this build's content folder)");
    app.add_option("--level-file", options.levelFile, "Play this level file as the only level")->check(CLI::ExistingFile);
    // Below the first tutorial there is no level; the top leaves room for the next index.
    app.add_option("--start-level", options.startLevel, "Jump to this level index before the first level starts")
        ->check(CLI::Range(-LocalDataManager::TutorialCt, LocalDataManager::MaxLevelIdx));
    // The pointer is kept because excludes below refers to the option itself, so --script has to
    // be added before --autoplay.
    CLI::Option* script =
        app.add_option("--script", options.scriptPath, "Play the taps and presses of this script (a JSON array)")
            ->check(CLI::ExistingFile);
    CLI::Option* autoplay =
        app.add_flag("--autoplay", options.autoplay, "Play every level in order from its stored solution")->excludes(script);
    // Given without --autoplay, this is a parse error and not silently ignored.
    app.add_option("--attempts", options.attempts, "With --autoplay: play this many levels, going round the list")
        ->check(CLI::Range(1, 1000000))
        ->needs(autoplay);
    app.add_option("--soak-report", options.soakReport,
                   "With --autoplay: write one line of measurements per level attempt to this file")
        ->needs(autoplay);
    app.add_option("--connectivity-url", options.connectivityUrl,
                   "Page fetched to check the device is online before the review prompt (default: none, "
                   "no request, counted offline)");
    app.add_option("--connectivity-ca", options.connectivityCa,
                   "Trust only this CA certificate (PEM) for that page instead of the system's; for tests")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
        if (!screen.empty()) {
            const std::string error = ParseScreen(screen, options);
            // ValidationError derives from ParseError, so the handler below reports it like a
            // failed check.
            if (!error.empty()) throw CLI::ValidationError("--screen", error);
        }
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as an exception, with exit code 0. An empty result
        // thus means stop with exitCode, not always that something went wrong.
        exitCode = app.exit(e);
        return std::nullopt;
    }
    return options;
}

}  // namespace tavimo
