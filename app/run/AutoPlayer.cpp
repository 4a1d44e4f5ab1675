/*
 * Plays levels by reacting to the run's events: a level start looks up a script for the board
 * dealt, turns it into taps and appends them to the attached player, and a result or a complete
 * panel decides how play goes on. The constructor builds the lookup tables, which later calls only
 * read. A single attempt record is filled in between a level's start and its result. Once
 * finished_ is set, later events are ignored.
 */
#include "app/run/AutoPlayer.h"

#include <filesystem>
#include <utility>

#include "Scripts/Game/LevelFiles/LevelDealsFile.h"
#include "app/run/ScriptPlayer.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

ScriptAction WaitFor(const std::string& pattern) {
    ScriptAction action;
    action.kind = ScriptAction::Kind::WaitFor;
    action.name = pattern;
    action.file = "autoplay";
    return action;
}

ScriptAction Press(const std::string& button, double after) {
    ScriptAction action;
    action.kind = ScriptAction::Kind::Button;
    action.name = button;
    action.after = after;
    action.file = "autoplay";
    return action;
}

}  // namespace

AutoPlayer::AutoPlayer(std::FILE* out, std::vector<LevelLibrary::Source> playOrder, int attempts, Probes probes)
    : out_(out), order_(std::move(playOrder)), attemptsWanted_(attempts), probes_(std::move(probes)) {
    for (const LevelLibrary::Source& level : order_) {
        const fs::path solution = LevelLibrary::SolutionOf(level.file);
        // A level with no solution file is still accepted here; play stops only when that level
        // starts and no deal matches either.
        if (fs::exists(solution)) solutions_.emplace(level.name, solution);
        files_.emplace(level.name, level.file);
        // The library refuses a level whose deals file is bad, so a level here has a good one.
        for (const ProvenDeal& deal : LevelDealsFile::Load(level.file, nullptr)) deals_[level.name][deal.seed] = deal.script;
    }
}

// The stored script without its waits, its first tap timed from the level's start rather
// than from the start of the run. Lines stay those of the solution file, for messages.
std::vector<ScriptAction> AutoPlayer::LevelActions(const Script& stored, const std::string& file) {
    std::vector<ScriptAction> actions{WaitFor("level_start")};
    double previous = 0.0;
    for (const ScriptAction& action : stored.Actions()) {
        if (action.kind == ScriptAction::Kind::WaitFor) continue;
        if (action.kind != ScriptAction::Kind::TapPin)
            throw ScriptError(file + ":" + std::to_string(action.line) + ": autoplay plays pin taps only");
        // previous holds the last tap's time on the script's own clock, so absolute and relative
        // times both become gaps: a tap at 2.0, one 0.5 after it and one at 4.0 get after values
        // of 2.0, 0.5 and 1.5.
        const double at = action.at ? *action.at : previous + action.after;
        ScriptAction tap = action;
        tap.at.reset();
        tap.after = at - previous;
        actions.push_back(tap);
        previous = at;
    }
    return actions;
}

void AutoPlayer::OnEvent(const nlohmann::ordered_json& line) {
    if (finished_) return;
    const std::string ev = line.value("ev", "");
    if (ev == "level_start") return OnLevelStart(line);
    if (ev == "pin" && inAttempt_ && line.value("state", "") == "PulledOut" && probes_.boardHash)
        attempt_.tapsHash += probes_.boardHash() + " ";
    if (ev == "game_state" && line.value("state", "") == "LevelComplete") return OnCompletePanel();
    if (ev != "in_game_state") return;
    const std::string state = line.value("state", "");
    if (state == "LevelComplete" || state == "LevelFailed") OnResult(state == "LevelComplete", line.value("t", 0.0));
}

void AutoPlayer::OnLevelStart(const nlohmann::ordered_json& line) {
    const std::string level = line.value("template", "");
    startedAt_ = line.value("t", 0.0);
    Say("level " + level + " started");
    const std::int32_t deal = probes_.dealSeed ? probes_.dealSeed() : 0;
    std::string file;
    const std::optional<Script> script = WinningScript(level, deal, file);
    if (!script) {
        // Stopping here leaves lost_ as it was and does not count the level as played.
        Say("autoplay stops at " + level + ": it has no stored solution");
        finished_ = true;
        return;
    }
    // Replacing the whole record drops the previous level's taps hash and object count before new
    // ones are gathered.
    attempt_ = {level, false, 0.0, "", 0, deal};
    ++played_;
    inAttempt_ = true;
    countPending_ = true;
    Queue(LevelActions(*script, file));
}

// Looks for the exact seed among the level's deals before falling back to its solution file, and
// sets file to the name of the source for error messages. The at() call finds the level because
// the constructor fills files_ before deals_.
std::optional<Script> AutoPlayer::WinningScript(const std::string& level, std::int32_t deal, std::string& file) const {
    if (const auto scripts = deals_.find(level); scripts != deals_.end()) {
        if (const auto script = scripts->second.find(deal); script != scripts->second.end()) {
            file = LevelDealsFile::PathOf(files_.at(level)).string() + " (seed " + std::to_string(deal) + ")";
            return Script::Parse(script->second, file);
        }
    }
    const auto solution = solutions_.find(level);
    if (solution == solutions_.end()) return std::nullopt;
    file = solution->second.string();
    return Script::Load(file);
}

void AutoPlayer::OnResult(bool won, double t) {
    if (!inAttempt_) return;
    // Cleared first, so a second result event for the same level changes nothing.
    inAttempt_ = false;
    Attempt& attempt = attempt_;
    attempt.won = won;
    attempt.gameSeconds = t - startedAt_;
    char after[32];
    std::snprintf(after, sizeof after, "%.1f", attempt.gameSeconds);
    Say("level " + attempt.level + (won ? " won" : " lost") + " after " + after + " s");
    if (onAttemptEnded) onAttemptEnded(attempt);
    lost_ = !won;
    // With 3 attempts wanted, a third win ends play wherever it falls in the order; with 0,
    // winning the last level does. A loss ends it either way.
    const bool enough = attemptsWanted_ > 0 && played_ >= attemptsWanted_;
    if (lost_ || enough || (attemptsWanted_ == 0 && IsLastInOrder(attempt.level))) finished_ = true;
}

// Tutorials but the last lead straight into the next level; every other level ends on a
// complete panel.
void AutoPlayer::OnCompletePanel() {
    // A panel that shows before any level was played gets no press.
    if (finished_ || played_ == 0) return;
    Queue({WaitFor("game_state:LevelComplete"), Press("NextLevel", kPanelPause)});
}

void AutoPlayer::AfterFrame() {
    if (!countPending_ || !probes_.objectCount) return;
    countPending_ = false;
    attempt_.objects = probes_.objectCount();
}

void AutoPlayer::Queue(std::vector<ScriptAction> actions) {
    // Actions queued while no player is attached are dropped, so Attach has to come before the
    // first level start.
    if (player_) player_->Append(std::move(actions));
}

void AutoPlayer::Say(const std::string& text) {
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

bool AutoPlayer::IsLastInOrder(const std::string& level) const { return !order_.empty() && order_.back().name == level; }

}  // namespace tavimo
