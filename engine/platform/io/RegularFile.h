#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole of a file the game reads (preferences, levels, scripts), or why not.
struct RegularFileRead {
    enum class Fault { None, Missing, Unreadable, NotRegular, TooLarge };
    std::optional<std::string> text;
    Fault fault = Fault::None;
    std::string reason;  // in words: "no such file", "cannot open it: Permission denied", ...
};

// Only a regular file is read: a FIFO or a device in its place would block the start or
// never end, so it is refused, as is a file larger than `maxBytes`.
RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
