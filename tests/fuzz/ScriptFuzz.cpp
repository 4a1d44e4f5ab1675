// The script parser on any bytes: a script is read or refused with its line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/run/Script.h"
#include "tests/fuzz/JsonMutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return tavimo::fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const tavimo::Script script = tavimo::Script::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
        for (const tavimo::ScriptAction& action : script.Actions()) (void)action.Describe();
    } catch (const tavimo::ScriptError& e) {
        if (std::string(e.what()).size() > 2000) __builtin_trap();
    }
    return 0;
}
