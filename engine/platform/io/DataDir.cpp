#include "engine/platform/io/DataDir.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// An empty or relative value is treated as unset, as the XDG base-directory rules ask.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* xdg = AbsoluteEnv("XDG_DATA_HOME")) return (fs::path(xdg) / "tavimo").string();
    if (const char* home = AbsoluteEnv("HOME")) return (fs::path(home) / ".local" / "share" / "tavimo").string();
    return "tavimo-data";
}

std::string CreateDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec) return {};
    return "cannot create the data folder \"" + folder.string() + "\": " + ec.message();
}

}  // namespace engine
