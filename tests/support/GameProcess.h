#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavimo::test {

// The real `tavimo` program run as a tester would: a command line, then what it printed,
// its exit code and its event log.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> events;  // the lines of --events, when one was written

    // Events of one kind, in order.
    std::vector<nlohmann::json> Of(const std::string& kind) const;
};

// Runs `tavimo --headless` with `args`, writing its event log to `eventsFile`.
GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& eventsFile);
// Runs `tavimo` in its window with no display reachable and SDL_VIDEODRIVER set to
// `videoDriver` (unset when empty).
GameRun RunGameInWindow(const std::vector<std::string>& args, const std::filesystem::path& eventsFile, const std::string& videoDriver);
// Runs `program` (a quoted command line start) with `args` and --events.
GameRun RunCommand(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& eventsFile);

std::string ReadFile(const std::filesystem::path& path);

}  // namespace tavimo::test
