#pragma once
#include <filesystem>
#include <iosfwd>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/levels/HeadlessPlay.h"
#include "tools/levels/LevelSolver.h"

namespace tavimo {

// Plays a level's stored winning script, NAME.solution.json beside NAME.json, in the real
// game, and says whether it still wins.
class SolutionReplayer {
public:
    // Game seconds allowed after the script's last timed action for the clear to come: as
    // long as the search lets a run go on, so that every win it stores replays.
    static constexpr double kGrace = LevelSolver::kRunLimit;

    static std::filesystem::path SolutionPath(const std::filesystem::path& levelFile);
    // The level a file names: itself, or for NAME.solution.json the NAME.json beside it.
    static std::filesystem::path LevelPath(const std::filesystem::path& file);
    // The stored script's text, if the level has one.
    static std::optional<std::string> ReadSolution(const std::filesystem::path& levelFile);
    // One run of the stored script at `rate`; `ran` is false without one. With a `seed` the
    // level is dealt with it.
    static PlayOutcome Play(const std::string& levelFile, const std::string& scriptText, FrameRate rate,
                            std::optional<std::int32_t> seed = std::nullopt);
    // One line on `out`: "FILE: ok, won at frame N" or why not, naming the level, the frame
    // and the rate.
    static bool Replay(const std::string& file, std::ostream& out, FrameRate rate = {});
    // Plays every entry of the level's deals file with its seed, a line each as Replay does.
    static bool ReplayDeals(const std::string& file, std::ostream& out, FrameRate rate = {});
    // Game time of the script's first timed action (0 for none).
    static double FirstTapTime(const std::string& scriptText);
    // The number of pin taps in a script.
    static int TapCount(const std::string& scriptText);

private:
    // Game time of the script's last timed action, from its "t" and "after" fields.
    static double ScriptDuration(const std::string& scriptText);
    // The line saying how one play went; true for a win.
    // `where` heads a win's line, `what` a failure's.
    static bool Say(const std::string& where, const std::string& what, const PlayOutcome& outcome,
                    const std::string& rate, std::ostream& out);
};

}  // namespace tavimo
