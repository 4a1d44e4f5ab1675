// The whole level path on any bytes: a file is refused with a short message or built into
// a template, never a crash, a hang or a huge message. Building a scene a run makes this the
// slow target; level_fuzz reaches the reader and validator many times faster.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"
#include "app/scene/GameTemplates.h"
#include "tests/fuzz/JsonMutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return tavimo::fuzz::JsonMutator::Mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tavimo::GameTemplates templates;
    static const tavimo::LevelAssets assets{templates.ball.Root(), templates.dropperTile.Root(),
                                            templates.ballMaterials, nullptr, nullptr, nullptr,
                                            &templates.pinRemoval.Root()};
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        tavimo::LevelTemplateBuilder::Build(tavimo::LevelFile::Parse(text, "fuzz.json"), assets);
    } catch (const tavimo::LevelFileError& e) {
        if (std::string(e.what()).size() > 2000) __builtin_trap();  // a message must not echo the file
    }
    return 0;
}
