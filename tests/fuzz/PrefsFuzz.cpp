// The preference reader on any bytes: every int and float key is kept, anything else is
// left out with a short reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/prefs/PrefsFileReader.h"
#include "tests/fuzz/JsonMutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return tavimo::fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = engine::PrefsFileReader::Read(std::string(reinterpret_cast<const char*>(data), size));
    if (!result.readable && !result.values.empty()) __builtin_trap();
    for (const std::string& refused : result.refused)
        if (refused.size() > 500) __builtin_trap();
    return 0;
}
