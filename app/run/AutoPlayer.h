#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "app/run/Script.h"

namespace tavimo {

class ScriptPlayer;

// Plays whatever level is on the board from its stored winning script (NAME.solution.json
// beside the level), as a person would, from any start level and any saved progress: each
// level start queues that level's own taps; a complete panel is answered with NextLevel.
// Says on `out` when each level starts and how it ended.
//
// One pass ends with the last level of the play order. Given a number of attempts, it plays
// on into the later passes, as a player does, until that many levels have been played. A
// later pass may deal another board than the first: the board's own winning script is
// played then, from the level's deals file (NAME.deals.json).
class AutoPlayer {
public:
    // What one played level showed: the same level must show the same at any point of a run.
    struct Attempt {
        std::string level;
        bool won = false;
        double gameSeconds = 0.0;  // from its start to its result
        std::string tapsHash;      // the board at each pin pulled, folded together
        std::int64_t objects = 0;  // scene objects on the first frame after its start
        std::int32_t deal = 0;     // the proven seed whose board was dealt
    };
    // What the player reads off the running game.
    struct Probes {
        std::function<std::string()> boardHash;
        std::function<std::int64_t()> objectCount;
        std::function<std::int32_t()> dealSeed;  // the proven seed of the board on it
    };

    AutoPlayer(std::FILE* out, std::vector<LevelLibrary::Source> playOrder, int attempts, Probes probes);

    void Attach(ScriptPlayer& player) { player_ = &player; }
    void OnEvent(const nlohmann::ordered_json& line);
    // The runner calls it after every frame: objects are counted once a level start's
    // destroys are done.
    void AfterFrame();
    // A lost level ends the play-through: its stored solution no longer wins it.
    bool Lost() const { return lost_; }
    bool Finished() const { return finished_; }
    // Called with each attempt as it ends; only the one in play is kept, so that a long
    // run does not grow.
    std::function<void(const Attempt&)> onAttemptEnded;

    // Seconds between a complete panel showing and pressing NextLevel.
    static constexpr double kPanelPause = 0.5;

private:
    void OnLevelStart(const nlohmann::ordered_json& line);
    void OnResult(bool won, double t);
    void OnCompletePanel();
    void Queue(std::vector<ScriptAction> actions);
    void Say(const std::string& text);
    bool IsLastInOrder(const std::string& level) const;
    // The level's own taps, its first one timed from the moment the level started.
    static std::vector<ScriptAction> LevelActions(const Script& stored, const std::string& file);
    // The script that wins the board on it: its deals entry, else the level's solution.
    std::optional<Script> WinningScript(const std::string& level, std::int32_t deal, std::string& file) const;

    std::FILE* out_;
    std::vector<LevelLibrary::Source> order_;
    std::map<std::string, std::filesystem::path> solutions_;  // by level name
    std::map<std::string, std::filesystem::path> files_;      // by level name
    std::map<std::string, std::map<std::int32_t, std::string>> deals_;  // scripts by level name and seed
    int attemptsWanted_;
    Probes probes_;
    ScriptPlayer* player_ = nullptr;
    Attempt attempt_;  // the level in play, or the last one played
    int played_ = 0;
    double startedAt_ = 0.0;
    bool inAttempt_ = false;
    bool countPending_ = false;
    bool lost_ = false;
    bool finished_ = false;
};

}  // namespace tavimo
