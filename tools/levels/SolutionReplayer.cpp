#include "tools/levels/SolutionReplayer.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "tools/levels/HeadlessPlay.h"

namespace tavimo {

std::filesystem::path SolutionReplayer::SolutionPath(const std::filesystem::path& levelFile) {
    return levelFile.parent_path() / (levelFile.stem().string() + LevelLibrary::kSolutionSuffix);
}

bool SolutionReplayer::Replay(const std::string& levelFile, std::ostream& out) {
    const std::string level = std::filesystem::path(levelFile).stem().string();
    std::ifstream in(SolutionPath(levelFile), std::ios::binary);
    if (!in) {
        out << levelFile << ": level " << level << " has no stored solution " << SolutionPath(levelFile).string() << "\n";
        return false;
    }
    std::stringstream script;
    script << in.rdbuf();
    const PlayOutcome outcome = HeadlessPlay::Run(levelFile, script.str(), ScriptDuration(script.str()) + kGrace);
    if (!outcome.ran) {
        out << levelFile << ": level " << level << ": the solution did not play: " << outcome.error;
        return false;
    }
    if (outcome.won) {
        out << levelFile << ": ok, won at frame " << outcome.frame << "\n";
        return true;
    }
    out << levelFile << ": level " << level << ": the solution no longer wins: "
        << (outcome.lost ? "lost at frame " : "not cleared by frame ") << outcome.frame << "\n";
    return false;
}

double SolutionReplayer::ScriptDuration(const std::string& scriptText) {
    const nlohmann::json actions = nlohmann::json::parse(scriptText, nullptr, false);
    double time = 0.0;
    if (!actions.is_array()) return time;
    for (const auto& action : actions) {
        if (!action.is_object()) continue;
        if (action.contains("t") && action["t"].is_number()) time = action["t"].get<double>();
        if (action.contains("after") && action["after"].is_number()) time += action["after"].get<double>();
    }
    return time;
}

}  // namespace tavimo
