#include "tools/levels/HeadlessPlay.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace tavimo {
namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A fresh folder for one run, removed when the run is over.
struct RunFolder {
    fs::path path;
    RunFolder() {
        std::string pattern = (fs::temp_directory_path() / "tavimo-levels-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~RunFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PlayOutcome HeadlessPlay::Run(const std::string& levelFile, const std::string& scriptText, double maxSeconds) {
    RunFolder folder;
    PlayOutcome failed;
    failed.error = "cannot make a temporary folder";
    if (folder.path.empty()) return failed;
    const fs::path script = folder.path / "script.json";
    const fs::path events = folder.path / "events.jsonl";
    const fs::path err = folder.path / "stderr.txt";
    std::ofstream(script, std::ios::binary) << scriptText;
    std::ostringstream command;
    command << Quote(TAVIMO_BINARY) << " --headless --start-level 0 --level-file " << Quote(levelFile) << " --script "
            << Quote(script.string()) << " --events " << Quote(events.string()) << " --data-dir "
            << Quote((folder.path / "data").string()) << " --max-seconds " << maxSeconds << " >/dev/null 2>"
            << Quote(err.string()) << " </dev/null";
    const int status = std::system(command.str().c_str());
    PlayOutcome outcome = ReadEvents(events.string());
    // The game refuses a tap on a pin that has left the board; the order simply ends there.
    outcome.pinGone = ReadAll(err).find("has no pin named") != std::string::npos;
    // A lost order never sees the win its script waits for; the events tell how it went.
    const bool waitLeft = ReadAll(err).find(" was never done ") != std::string::npos;
    if ((status != 0 && !outcome.pinGone && !waitLeft) || !outcome.ran) {
        outcome.ran = false;
        outcome.error = ReadAll(err);
        if (outcome.error.empty()) outcome.error = "the game exited with status " + std::to_string(status);
    }
    return outcome;
}

PlayOutcome HeadlessPlay::ReadEvents(const std::string& eventsFile) {
    PlayOutcome outcome;
    std::ifstream in(eventsFile);
    std::string text;
    while (std::getline(in, text)) {
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object()) continue;
        const std::string ev = line.value("ev", "");
        if (ev == "level_start") outcome.startTime = line.value("t", 0.0);
        if (ev == "pin") outcome.pinStates[line.value("name", "")] = line.value("state", "");
        const bool decided = outcome.won || outcome.lost;
        if (ev == "in_game_state" && !decided) {
            outcome.won = line.value("state", "") == "LevelComplete";
            outcome.lost = line.value("state", "") == "LevelFailed";
            outcome.endTime = line.value("t", 0.0);
            outcome.frame = line.value("frame", 0L);
        }
        if (ev == "end") {
            outcome.ran = true;
            outcome.boardHash = line.value("board_hash", "");
            if (!outcome.won && !outcome.lost) outcome.frame = line.value("frame", 0L);
        }
    }
    return outcome;
}

}  // namespace tavimo
