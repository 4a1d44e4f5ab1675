#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "tools/levels/FrameRate.h"

namespace tavimo {

// What one headless run of the real game showed: how the level ended and the board after.
struct PlayOutcome {
    bool ran = false;        // the game started and wrote its end line
    bool won = false;        // in_game_state LevelComplete
    bool lost = false;       // in_game_state LevelFailed
    bool pinGone = false;    // a tap named a pin the board no longer has
    bool atRest = false;     // the run ended on a board at rest, neither won nor lost
    double startTime = 0.0;  // game time the level started
    double endTime = 0.0;    // game time of the clear or the loss
    long frame = 0;          // frame of the clear or the loss, else of the end line
    std::string boardHash;
    std::map<std::string, std::string> pinStates;  // each pin's last state
    std::string eventsHash;  // fingerprint of the event log but its analytics: changes when play does
    std::string error;       // what the game said on stderr when it did not run
};

// Runs the tavimo program as a child process on one level file and one script, the same
// code the player runs, each in its own fresh data folder.
class HeadlessPlay {
public:
    enum class Ending {
        AtLimit,    // at maxSeconds, or when the script is done
        WhenStill,  // also once the level is lost, or no tap is left and the board is at rest
    };
    // `rate`: how the run's frames come; some rules (the ramps' push) act per frame, so a
    // headless run at another fps plays otherwise, and a simulated display must not. With a
    // `seed` the level is dealt with it (a later pass's deal) instead of its first-pass seed.
    static PlayOutcome Run(const std::string& levelFile, const std::string& scriptText, double maxSeconds,
                           FrameRate rate = {}, Ending ending = Ending::AtLimit,
                           std::optional<std::int32_t> seed = std::nullopt);
    static constexpr int kDefaultFps = FrameRate::kDefaultFps;

private:
    static PlayOutcome ReadEvents(const std::string& eventsFile);
};

}  // namespace tavimo
