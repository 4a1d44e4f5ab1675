#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The user's data folder for preferences, the analytics log and screenshots:
// $XDG_DATA_HOME/tavimo when that is set to an absolute path, else ~/.local/share/tavimo.
// Without a home folder it falls back to "tavimo-data" in the working folder.
// --data-dir replaces it.
std::string DefaultDataDir();

// Creates `folder` and its parents if missing. Returns "" on success, else a message for
// the player naming the folder and the OS error.
std::string CreateDataFolder(const std::filesystem::path& folder);

}  // namespace engine
