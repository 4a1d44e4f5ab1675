#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Scripts/Game/LevelFiles/LevelFileError.h"

namespace tavimo {

// Every level of a set needs a name of its own: the event log names the level on the board
// by it, and the autoplay finds each level's solution and knows the last level by it (two
// levels of one name stopped a play-through early, and it still reported success). Levels
// are claimed in play order, so the later of two is the one refused.
class LevelNames {
public:
    // Nothing when `name` is free (or already held by this same file), and claims it;
    // otherwise the refusal of `file`, naming the file that holds the name.
    std::optional<LevelFileError> Claim(const std::string& name, const std::filesystem::path& file);

private:
    std::map<std::string, std::filesystem::path> holders_;
};

}  // namespace tavimo
