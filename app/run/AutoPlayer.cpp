#include "app/run/AutoPlayer.h"

#include <filesystem>
#include <utility>

#include "Scripts/Framework/AnimatedButton.h"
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
        if (fs::exists(solution)) solutions_.emplace(level.name, solution);
    }
}

// The stored script without its waits, its first tap timed from the level's start rather
// than from the start of the run. Lines stay those of the solution file, for messages.
std::vector<ScriptAction> AutoPlayer::LevelActions(const fs::path& solution) {
    const Script stored = Script::Load(solution.string());
    std::vector<ScriptAction> actions{WaitFor("level_start")};
    double previous = 0.0;
    for (const ScriptAction& action : stored.Actions()) {
        if (action.kind == ScriptAction::Kind::WaitFor) continue;
        if (action.kind != ScriptAction::Kind::TapPin)
            throw ScriptError(solution.string() + ":" + std::to_string(action.line) + ": autoplay plays pin taps only");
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
    if (jumping_) return JumpToFirstTutorial();
    Say("level " + level + " started");
    const auto solution = solutions_.find(level);
    if (solution == solutions_.end()) {
        Say("autoplay stops at " + level + ": it has no stored solution");
        finished_ = true;
        return;
    }
    attempt_ = {level, false, 0.0, "", 0};
    ++played_;
    inAttempt_ = true;
    countPending_ = true;
    Queue(LevelActions(solution->second));
}

void AutoPlayer::OnResult(bool won, double t) {
    if (!inAttempt_) return;
    inAttempt_ = false;
    Attempt& attempt = attempt_;
    attempt.won = won;
    attempt.gameSeconds = t - startedAt_;
    char after[32];
    std::snprintf(after, sizeof after, "%.1f", attempt.gameSeconds);
    Say("level " + attempt.level + (won ? " won" : " lost") + " after " + after + " s");
    if (onAttemptEnded) onAttemptEnded(attempt);
    lost_ = !won;
    const bool enough = attemptsWanted_ > 0 && played_ >= attemptsWanted_;
    if (lost_ || enough || (attemptsWanted_ == 0 && IsLastInOrder(attempt.level))) finished_ = true;
}

// Tutorials but the last lead straight into the next level; every other level ends on a
// complete panel.
void AutoPlayer::OnCompletePanel() {
    if (finished_ || played_ == 0) return;
    Queue({WaitFor("game_state:LevelComplete"), Press("NextLevel", kPanelPause)});
    // After the last level the next index plays the first level again, but with another
    // deal: the round starts over at the first tutorial instead.
    jumping_ = IsLastInOrder(attempt_.level);
}

// A player in a development build can jump to any level from the settings pop-up; the
// first tutorial is level number -2 there (the index shown is one more than the index).
void AutoPlayer::JumpToFirstTutorial() {
    jumping_ = false;
    ScriptAction type;
    type.kind = ScriptAction::Kind::Type;
    type.name = "DevInputField";
    type.text = "-2";
    type.file = "autoplay";
    // The settings button is animated: the pop-up and its field open a moment after the press.
    type.after = AnimatedButton::ActionDelay + 1.0 / 30.0;
    Queue({WaitFor("level_start"), Press("Settings", kPanelPause), type, Press("GotoDebugLevel", 0.0)});
}

void AutoPlayer::AfterFrame() {
    if (!countPending_ || !probes_.objectCount) return;
    countPending_ = false;
    attempt_.objects = probes_.objectCount();
}

void AutoPlayer::Queue(std::vector<ScriptAction> actions) {
    if (player_) player_->Append(std::move(actions));
}

void AutoPlayer::Say(const std::string& text) {
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

bool AutoPlayer::IsLastInOrder(const std::string& level) const { return !order_.empty() && order_.back().name == level; }

}  // namespace tavimo
