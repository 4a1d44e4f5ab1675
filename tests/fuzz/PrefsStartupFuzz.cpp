// The start-up path on any preference file: the game reads it from a fresh data folder (the
// store, the launch counter, the stored level, the settings), builds its scene and plays a
// few frames with the event log on, logging only valid lines and never crashing. Kept
// small: prefs_fuzz covers the reader itself at speed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run/GameSession.h"
#include "engine/platform/prefs/FilePrefsBackend.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        char pattern[] = "/tmp/tavimo-prefs-fuzz-XXXXXX";
        return fs::path(::mkdtemp(pattern));
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dataDir = Folder() / "data";
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    std::ofstream(dataDir / engine::FilePrefsBackend::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tavimo::RunOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.eventsPath = (Folder() / "events.jsonl").string();
    options.levelFile = TAVIMO_FUZZ_LEVEL;
    options.maxSeconds = 0.1;
    int code = 0;
    {
        tavimo::GameSession session(options);
        session.Start();
        while (!session.IsDone()) session.Step(1.0f / 60.0f);
        code = session.Finish();
    }
    if (code != 0) __builtin_trap();
    std::ifstream events(options.eventsPath, std::ios::binary);
    for (std::string line; std::getline(events, line);)
        if (!nlohmann::json::accept(line)) __builtin_trap();  // also refuses bytes that are not UTF-8
    return 0;
}
