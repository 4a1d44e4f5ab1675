#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole of a file the game reads (preferences, levels, scripts). Only a regular file is
// read: a FIFO or a device in its place would block the start or never end, so it is
// refused, as is a file larger than `maxBytes`. On failure `reason` says why in words
// ("no such file", "cannot open it: Permission denied", "not a regular file", ...).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& reason);

}  // namespace engine
