/*
 * Plays one level in a child process of the game and turns the event log it leaves into a
 * PlayOutcome. Run writes the script into the run's own folder, builds a shell command, starts it,
 * and has ReadEvents go through the log line by line. The child's stderr adds two facts to that: a
 * tapped pin was gone, or a wait was never met. Either one excuses a non-zero exit status, but a
 * log without an end line still counts as a failed run.
 */
#include "tools/levels/HeadlessPlay.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Scripts/Game/LevelFiles/Fnv1a.h"
#include "engine/platform/io/OutputFile.h"
#include "tools/levels/ChildRun.h"

namespace tavimo {

namespace fs = std::filesystem;

PlayOutcome HeadlessPlay::Run(const std::string& levelFile, const std::string& scriptText, double maxSeconds, FrameRate rate,
                              Ending ending, std::optional<std::int32_t> seed) {
    const ChildRun run;
    PlayOutcome failed;
    // The reason is set before the folder check, so the early return already carries it;
    // WriteWhole's result then replaces it, and empty means success.
    failed.error = "cannot make a temporary folder";
    if (run.Folder().empty()) return failed;
    const fs::path script = run.Folder() / "script.json";
    const fs::path events = run.Folder() / "events.jsonl";
    const fs::path err = run.Folder() / "stderr.txt";
    failed.error = engine::OutputFile::WriteWhole(script, scriptText, "the script");
    if (!failed.error.empty()) return failed;
    std::ostringstream command;
    command << ChildRun::Quote(TAVIMO_BINARY) << " --headless --start-level 0 --level-file " << ChildRun::Quote(levelFile) << " --script "
            << ChildRun::Quote(script.string()) << " --events " << ChildRun::Quote(events.string()) << " --data-dir "
            << ChildRun::Quote((run.Folder() / "data").string()) << " --max-seconds " << maxSeconds << " " << rate.Option()
            << (ending == Ending::WhenStill ? " --until-still" : "");
    // The test is for a seed being present, not for its value, so seed 0 is passed on as well.
    if (seed) command << " --seed " << *seed;
    command << " >/dev/null 2>"
            << ChildRun::Quote(err.string()) << " </dev/null";
    const int status = ChildRun::Run(command.str());
    PlayOutcome outcome = ReadEvents(events.string());
    // The game refuses a tap on a pin that has left the board; the order simply ends there.
    outcome.pinGone = ChildRun::ReadAll(err).find("has no pin named") != std::string::npos;
    // A lost order never sees the win its script waits for; the events tell how it went.
    const bool waitLeft = ChildRun::ReadAll(err).find(" was never done ") != std::string::npos;
    if ((status != 0 && !outcome.pinGone && !waitLeft) || !outcome.ran) {
        outcome.ran = false;
        outcome.error = ChildRun::ReadAll(err);
        if (outcome.error.empty()) outcome.error = "the game exited with status " + std::to_string(status);
    }
    return outcome;
}

PlayOutcome HeadlessPlay::ReadEvents(const std::string& eventsFile) {
    PlayOutcome outcome;
    std::ifstream in(eventsFile, std::ios::binary);
    std::string text;
    Fnv1a log;
    while (std::getline(in, text)) {
        // With exceptions off, a line that does not parse gives a value that is no object, so it
        // is skipped and stays out of the hash.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object()) continue;
        const std::string ev = line.value("ev", "");
        // Analytics names carry the build's version, and the level_file line the file's path in
        // this checkout: neither says anything of how the game played.
        if (ev != "analytics" && ev != "level_file") log.Add(text);
        if (ev == "level_start") outcome.startTime = line.value("t", 0.0);
        if (ev == "pin") outcome.pinStates[line.value("name", "")] = line.value("state", "");
        // Taken before this line is applied, so the first win or loss stands and later states
        // cannot move its endTime or frame. Until then each state overwrites both.
        const bool decided = outcome.won || outcome.lost;
        if (ev == "in_game_state" && !decided) {
            outcome.won = line.value("state", "") == "LevelComplete";
            outcome.lost = line.value("state", "") == "LevelFailed";
            outcome.endTime = line.value("t", 0.0);
            outcome.frame = line.value("frame", 0L);
        }
        if (ev == "board_still") outcome.atRest = !outcome.won && !outcome.lost;
        if (ev == "end") {
            outcome.ran = true;
            outcome.boardHash = line.value("board_hash", "");
            if (!outcome.won && !outcome.lost) outcome.frame = line.value("frame", 0L);
        }
    }
    outcome.eventsHash = log.Hex();
    return outcome;
}

}  // namespace tavimo
