/*
 * Replays a level's stored winning script and the seeded scripts of its deals file, and prints
 * whether they still win. Replay and ReplayDeals first turn the given file into its level's path,
 * then pass the script text to Play and the outcome to Say, which prints the line and gives the
 * verdict. Scripts travel as plain text; Actions parses them afresh for the tap time, the tap
 * count and the duration.
 */
#include "tools/levels/SolutionReplayer.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Scripts/Game/LevelFiles/LevelDealsFile.h"
#include "Scripts/Game/LevelFiles/LevelFileError.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

const std::string kSuffix = LevelLibrary::kSolutionSuffix;

// With exceptions off, bad text parses to a discarded value, which is no array. Broken or empty
// text thus counts as a script without actions: first tap at 0, no taps, duration 0.
nlohmann::json Actions(const std::string& scriptText) {
    nlohmann::json actions = nlohmann::json::parse(scriptText, nullptr, false);
    return actions.is_array() ? actions : nlohmann::json::array();
}

}  // namespace

// Expects a level's path: NAME.solution.json would become NAME.solution.solution.json. Replay and
// ReplayDeals therefore go through LevelPath first.
fs::path SolutionReplayer::SolutionPath(const fs::path& levelFile) {
    return levelFile.parent_path() / (levelFile.stem().string() + kSuffix);
}

fs::path SolutionReplayer::LevelPath(const fs::path& file) {
    if (!LevelLibrary::IsSolutionFileName(file)) return file;
    const std::string name = file.filename().string();
    return file.parent_path() / (name.substr(0, name.size() - kSuffix.size()) + ".json");
}

std::optional<std::string> SolutionReplayer::ReadSolution(const fs::path& levelFile) {
    std::ifstream in(SolutionPath(levelFile), std::ios::binary);
    // Only a file that cannot be opened counts as no solution; an empty one comes back as empty
    // text.
    if (!in) return std::nullopt;
    std::stringstream script;
    script << in.rdbuf();
    return script.str();
}

PlayOutcome SolutionReplayer::Play(const std::string& levelFile, const std::string& scriptText, FrameRate rate,
                                   std::optional<std::int32_t> seed) {
    // A last timed action at 12.5 s gives a limit of 12.5 + kGrace seconds.
    return HeadlessPlay::Run(levelFile, scriptText, ScriptDuration(scriptText) + kGrace, rate,
                             HeadlessPlay::Ending::AtLimit, seed);
}

bool SolutionReplayer::ReplayDeals(const std::string& file, std::ostream& out, FrameRate rate) {
    const std::string levelFile = LevelPath(file).string();
    std::vector<ProvenDeal> deals;
    try {
        deals = LevelDealsFile::Load(levelFile, nullptr);
    } catch (const LevelFileError& e) {
        for (const LevelFileProblem& problem : e.Problems()) out << problem.Format(e.FileName()) << "\n";
        return false;
    }
    // A level whose deals list is empty passes without a line.
    bool ok = true;
    for (const ProvenDeal& deal : deals) {
        const std::string what = LevelDealsFile::PathOf(levelFile).string() + " (seed " + std::to_string(deal.seed) + ")";
        ok = Say(what, what, Play(levelFile, deal.script, rate, deal.seed), rate.Describe(), out) && ok;
    }
    return ok;
}

bool SolutionReplayer::Replay(const std::string& file, std::ostream& out, FrameRate rate) {
    const std::string levelFile = LevelPath(file).string();
    const std::string level = fs::path(levelFile).stem().string();
    const std::optional<std::string> script = ReadSolution(levelFile);
    if (!script) {
        out << levelFile << ": level " << level << " has no stored solution " << SolutionPath(levelFile).string() << "\n";
        return false;
    }
    return Say(levelFile, levelFile + ": level " + level, Play(levelFile, *script, rate), rate.Describe(), out);
}

bool SolutionReplayer::Say(const std::string& where, const std::string& what, const PlayOutcome& outcome,
                           const std::string& rate, std::ostream& out) {
    if (!outcome.ran) {
        out << what << ": the solution did not play" << rate << ": " << outcome.error;
        return false;
    }
    if (outcome.won) {
        out << where << ": ok, won at frame " << outcome.frame << rate << "\n";
        return true;
    }
    out << what << ": the solution no longer wins" << rate << ": "
        << (outcome.lost ? "lost at frame " : "not cleared by frame ") << outcome.frame << "\n";
    return false;
}

double SolutionReplayer::FirstTapTime(const std::string& scriptText) {
    for (const auto& action : Actions(scriptText))
        if (action.is_object() && action.contains("t") && action["t"].is_number()) return action["t"].get<double>();
    return 0.0;
}

int SolutionReplayer::TapCount(const std::string& scriptText) {
    int taps = 0;
    for (const auto& action : Actions(scriptText)) taps += action.is_object() && action.contains("tap_pin") ? 1 : 0;
    return taps;
}

// Follows a running clock: "t" sets it and "after" adds to it. A "t" of 2.0, then "after" 0.5 and
// 1.0, end at 3.5 s; a later "t" of 6.0 would set it to 6.0. The last value counts, not the
// largest.
double SolutionReplayer::ScriptDuration(const std::string& scriptText) {
    double time = 0.0;
    for (const auto& action : Actions(scriptText)) {
        if (!action.is_object()) continue;
        if (action.contains("t") && action["t"].is_number()) time = action["t"].get<double>();
        if (action.contains("after") && action["after"].is_number()) time += action["after"].get<double>();
    }
    return time;
}

}  // namespace tavimo
