// The preference file on any bytes, read as the game reads it at launch: the reader keeps
// every int and float key and leaves anything else out with a short reason, and the whole
// start-up path (the store, the launch counter, the stored level, the settings, with the
// event log on) plays its first frames and logs only valid lines, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run/GameSession.h"
#include "engine/platform/prefs/FilePrefsBackend.h"
#include "engine/platform/prefs/PrefsFileReader.h"
#include "tests/fuzz/JsonMutator.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        char pattern[] = "/tmp/tavimo-prefs-fuzz-XXXXXX";
        return fs::path(::mkdtemp(pattern));
    }();
    return folder;
}

void CheckReader(const std::string& text) {
    const auto result = engine::PrefsFileReader::Read(text);
    if (!result.readable && !result.values.empty()) __builtin_trap();
    for (const std::string& refused : result.refused)
        if (refused.size() > 500) __builtin_trap();
}

// A few frames of a headless launch on a data folder holding only this file.
void Launch(const std::string& text) {
    const fs::path data = Folder() / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / engine::FilePrefsBackend::kFileName, std::ios::binary) << text;
    tavimo::RunOptions options;
    options.headless = true;
    options.dataDir = data.string();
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
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return tavimo::fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckReader(text);
    Launch(text);
    return 0;
}
