#pragma once
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

// Replaces `path` with `text` so that, whatever happens mid-way (crash, full disk, power
// loss), the file holds either its old or its new contents, never a mix: the text goes to
// "<path>.tmp" beside it, is flushed to the disk, and is renamed over the old file.
// The folder must exist. Returns the OS error of the first step that failed; on failure
// the old file is untouched and the temporary file is removed.
std::error_code WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

}  // namespace engine
