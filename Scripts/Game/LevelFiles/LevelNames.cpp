/*
 * Stores which file first took each level name and compares later claims with it.
 */
#include "Scripts/Game/LevelFiles/LevelNames.h"

#include <system_error>

namespace tavimo {

std::optional<LevelFileError> LevelNames::Claim(const std::string& name, const std::filesystem::path& file) {
    const auto [holder, fresh] = holders_.emplace(name, file);
    std::error_code ec;
    // The error code keeps equivalent from throwing on a path that cannot be resolved; it then
    // returns false and the pair counts as two files.
    if (fresh || holder->second == file || std::filesystem::equivalent(holder->second, file, ec)) return std::nullopt;
    return LevelFileError(file.string(), {{"/name", "the level name '" + name + "' is already used by " +
                                                        holder->second.string() + "; each level needs a name of its own"}});
}

}  // namespace tavimo
