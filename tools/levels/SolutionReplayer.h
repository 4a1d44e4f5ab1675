#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

namespace tavimo {

// Plays a level's stored winning script, NAME.solution.json beside NAME.json, in the real
// game, and says whether it still wins.
class SolutionReplayer {
public:
    // Game seconds allowed after the script's last timed action for the clear to come.
    static constexpr double kGrace = 10.0;

    static std::filesystem::path SolutionPath(const std::filesystem::path& levelFile);
    // One line on `out`: "FILE: ok, won at frame N" or why not, naming the level and frame.
    static bool Replay(const std::string& levelFile, std::ostream& out);

private:
    // Game time of the script's last timed action, from its "t" and "after" fields.
    static double ScriptDuration(const std::string& scriptText);
};

}  // namespace tavimo
