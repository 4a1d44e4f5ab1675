#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace engine {

// Replaces `path` with `text` so that, whatever happens mid-way (crash, full disk, power
// loss), the file holds either its old or its new contents, never a mix: the text goes to a
// temporary file beside it, is flushed to the disk, and is renamed over the old file.
// Every write has a temporary name of its own ("<path>.tmp.<pid>.<random>"), so two
// programs saving into one folder never remove or rename each other's file: the last
// rename wins, whole.
// When `previous` is given, the file being replaced is first renamed into place as
// `previous` (through a hard link, so `path` itself is never missing): the last good
// save beside the current one.
// The folder must exist. Returns the OS error of the first step that failed; on failure
// the old file is untouched and the temporary file is removed.
std::error_code WriteFileAtomically(const std::filesystem::path& path, const std::string& text,
                                    const std::filesystem::path& previous = {});

// A temporary name for a write of `path` that no other writer uses.
std::filesystem::path UniqueTemporaryName(const std::filesystem::path& path);

// Removes what killed writes of `path` left: "<path>.tmp", and "<path>.tmp.*" last changed
// more than `age` ago (a younger one may be another program's write in progress).
void RemoveStaleTemporaries(const std::filesystem::path& path, std::chrono::seconds age = std::chrono::minutes(1));

// For tests: how temporary names are chosen (nullptr for the unique names), and a call
// after each step of a write ("written", "previous kept", "renamed") to stop it there.
void SetAtomicWriteHooksForTests(std::function<std::filesystem::path(const std::filesystem::path&)> namer,
                                 std::function<void(const char* step)> afterStep);

}  // namespace engine
