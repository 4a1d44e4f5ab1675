#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Script.h"

namespace tavimo {

// Plays every level in order from its stored winning script (NAME.solution.json beside the
// level), as a person would: the tutorials one after the other, then each regular level,
// pressing NextLevel on its complete panel. Says on `out` when each level starts and how
// it ended.
class AutoPlayer {
public:
    explicit AutoPlayer(std::FILE* out) : out_(out) {}

    // One script for the levels of `levelsFolder`, up to the first one without a stored
    // solution. Throws ScriptError when a stored solution does not load.
    Script BuildScript(const std::filesystem::path& levelsFolder);
    void OnEvent(const nlohmann::ordered_json& line);
    // A lost level ends the play-through: its stored solution no longer wins it.
    bool Lost() const { return lost_; }

    // Seconds between a complete panel showing and pressing NextLevel.
    static constexpr double kPanelPause = 0.5;

private:
    // The level's own taps, timed from the moment the level started.
    static nlohmann::json LevelActions(const std::filesystem::path& solution);

    std::FILE* out_;
    std::string level_;   // template name of the level in play
    double startedAt_ = 0.0;
    bool lost_ = false;
};

}  // namespace tavimo
