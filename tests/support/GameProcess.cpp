#include "tests/support/GameProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tavimo::test {
namespace {

// Single quotes keep every argument one word; a quote inside is closed, escaped, reopened.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    // The argument it's becomes 'it'\''s', which the shell joins back into one word.
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::json> GameRun::Of(const std::string& kind) const {
    std::vector<nlohmann::json> found;
    for (const auto& e : events)
        if (e.value("ev", "") == kind) found.push_back(e);
    return found;
}

// TAVIMO_GAME names another build of the program (./run soak plays the release build).
GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& eventsFile) {
    // A variable that is set but empty counts as unset, so the built-in path is used.
    const char* other = std::getenv("TAVIMO_GAME");
    return RunCommand(Quote(other && *other ? other : TAVIMO_BINARY) + " --headless", args, eventsFile);
}

// No display server is reachable from the test, whatever the machine has.
GameRun RunGameInWindow(const std::vector<std::string>& args, const std::filesystem::path& eventsFile, const std::string& videoDriver) {
    // The -u options come before the assignments because env reads its options first; a driver
    // added below is therefore set after the inherited one was dropped.
    std::string prefix = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
    if (!videoDriver.empty()) prefix += " SDL_VIDEODRIVER=" + Quote(videoDriver);
    return RunCommand(prefix + " " + Quote(TAVIMO_BINARY), args, eventsFile);
}

GameRun RunCommand(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& eventsFile) {
    const std::filesystem::path outFile = eventsFile.string() + ".stdout";
    const std::filesystem::path errFile = eventsFile.string() + ".stderr";
    std::string command = program + " --events " + Quote(eventsFile.string());
    for (const auto& arg : args) command += " " + Quote(arg);
    command += " >" + Quote(outFile.string()) + " 2>" + Quote(errFile.string()) + " </dev/null";

    GameRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    // A log sent to a device (a test of /dev/full) has no lines to read back, and reading
    // one would never end.
    if (!std::filesystem::is_regular_file(eventsFile)) return run;
    std::ifstream events(eventsFile);
    for (std::string line; std::getline(events, line);)
        if (!line.empty()) run.events.push_back(nlohmann::json::parse(line));
    return run;
}

}  // namespace tavimo::test
