// The start-up path on any preference file: the game reads it from a fresh data folder,
// builds its scene and plays a few frames with the event log on, never crashing. Kept small:
// prefs_fuzz covers the reader itself at speed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/run/GameSession.h"
#include "engine/platform/prefs/FilePrefsBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = fs::temp_directory_path() / ("tavimo-prefs-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / engine::FilePrefsBackend::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tavimo::RunOptions options;
    options.headless = true;
    options.dataDir = (folder / "data").string();
    options.eventsPath = (folder / "events.jsonl").string();
    options.maxSeconds = 0.2;
    tavimo::GameSession session(options);
    session.Start();
    while (!session.IsDone()) session.Step(1.0f / 60.0f);
    session.Finish();
    return 0;
}
