// The level reader and validator on any bytes: a file is read or refused with a short
// message, never a crash, a hang or a huge message. No scene is built (level_build_fuzz
// does that), so a run costs what parsing and checking cost.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "tests/fuzz/JsonMutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return tavimo::fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)tavimo::LevelFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const tavimo::LevelFileError& e) {
        if (std::string(e.what()).size() > 2000) __builtin_trap();  // a message must not echo the file
    }
    return 0;
}
