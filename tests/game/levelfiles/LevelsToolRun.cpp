/*
 * Runs the levels tool through the shell and returns its exit code with everything it printed.
 */
#include "tests/game/levelfiles/LevelsToolRun.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/TempDir.h"

namespace tavimo::test {

ToolRun LevelsToolRun::Run(const std::vector<std::string>& args, const std::filesystem::path& outFile) {
    std::string command = Quote(TAVIMO_LEVELS_BINARY);
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " >" + Quote(outFile.string()) + " 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::ReadText(outFile)};
}

std::string LevelsToolRun::Quote(const std::string& arg) {
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace tavimo::test
