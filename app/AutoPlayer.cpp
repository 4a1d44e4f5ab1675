/*
 * Joins the stored solutions of a level folder into one script and reports on the events that come
 * back. BuildScript orders the levels, takes the taps of each from LevelActions, puts waits
 * between them and hands the text to Script::Parse. OnEvent keeps the template and start time from
 * level_start, so that a later in_game_state line can be reported with its duration and recorded
 * for Lost().
 */
#include "app/AutoPlayer.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path SolutionOf(const fs::path& level) {
    return level.parent_path() / (level.stem().string() + LevelLibrary::kSolutionSuffix);
}

}  // namespace

Script AutoPlayer::BuildScript(const fs::path& levelsFolder) {
    std::vector<fs::path> order;
    for (const fs::path& file : LevelLibrary::ListFiles(levelsFolder))
        if (LevelLibrary::IsTutorial(file)) order.push_back(file);
    // Taken between the two passes, this count is also the index of the first regular level. Both
    // groups keep the order ListFiles gives.
    const size_t tutorials = order.size();
    for (const fs::path& file : LevelLibrary::ListFiles(levelsFolder))
        if (!LevelLibrary::IsTutorial(file)) order.push_back(file);
    json script = json::array();
    for (size_t i = 0; i < order.size(); ++i) {
        if (!fs::exists(SolutionOf(order[i]))) {
            std::fprintf(out_, "autoplay stops before %s: it has no stored solution\n", order[i].stem().string().c_str());
            break;
        }
        for (const json& action : LevelActions(SolutionOf(order[i]))) script.push_back(action);
        // Tutorials lead straight into the next one; the last tutorial and every regular
        // level end on a complete panel.
        if (i + 1 < tutorials) {
            // With 3 tutorials this covers i = 0 and 1; i = 2 goes on to wait for the complete
            // panel.
            script.push_back({{"wait_for", "level_start"}});
            continue;
        }
        script.push_back({{"wait_for", "game_state:LevelComplete"}});
        // After the last level there is no next one to press for or wait on.
        if (i + 1 == order.size()) break;
        script.push_back({{"button", "NextLevel"}, {"after", kPanelPause}});
        script.push_back({{"wait_for", "level_start"}});
    }
    std::string text = "[\n";
    // One action per line, after the opening bracket's line, so action i stands on line i + 2 in a
    // parse error.
    for (size_t i = 0; i < script.size(); ++i) text += script[i].dump() + (i + 1 < script.size() ? ",\n" : "\n");
    return Script::Parse(text + "]\n", "autoplay");
}

// The stored script without its closing wait, its first tap timed from the level's start
// rather than from the start of the run.
json AutoPlayer::LevelActions(const fs::path& solution) {
    std::ifstream in(solution, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const Script stored = Script::Parse(text.str(), solution.string());
    json actions = json::array();
    double previous = 0.0;
    for (const ScriptAction& action : stored.Actions()) {
        // Both timing forms become one running time. A tap at t 1.0 followed by one with after 0.5
        // gives 1.0 and 1.5, written out as after 1.0 and after 0.5. A t earlier than the previous
        // tap gives a negative after, which Script::Parse refuses.
        const double at = action.at ? *action.at : previous + action.after;
        // Skipped before previous is updated, so a wait does not shift the taps behind it.
        if (action.kind == ScriptAction::Kind::WaitFor) continue;
        if (action.kind != ScriptAction::Kind::TapPin) throw ScriptError(solution.string() + ": autoplay plays pin taps only");
        actions.push_back({{"tap_pin", action.name}, {"after", at - previous}});
        previous = at;
    }
    return actions;
}

void AutoPlayer::OnEvent(const nlohmann::ordered_json& line) {
    const std::string ev = line.value("ev", "");
    const double t = line.value("t", 0.0);
    if (ev == "level_start") {
        level_ = line.value("template", "");
        startedAt_ = t;
        std::fprintf(out_, "level %s started\n", level_.c_str());
    }
    if (ev != "in_game_state") return;
    const std::string state = line.value("state", "");
    if (state != "LevelComplete" && state != "LevelFailed") return;
    // Overwritten by each result, so Lost() speaks of the latest finished level.
    lost_ = state == "LevelFailed";
    std::fprintf(out_, "level %s %s after %.1f s\n", level_.c_str(), state == "LevelComplete" ? "won" : "lost",
                 t - startedAt_);
    std::fflush(out_);
}

}  // namespace tavimo
