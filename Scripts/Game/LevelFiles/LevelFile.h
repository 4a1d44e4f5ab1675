#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFileError.h"
#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

// One level file on disk: read, parsed, schema-checked and validated, all or nothing.
class LevelFile {
public:
    // The playable level, or a LevelFileError naming the file, the JSON path of the fault
    // and the reason (with every other fault found).
    static LevelData Load(const std::filesystem::path& path);
    // The same for text already in memory; `fileName` is used in messages.
    static LevelData Parse(const std::string& text, const std::string& fileName);

    // Every fault, in file order; empty for a playable level. Schema faults come alone:
    // the elements are checked together only once each of them reads well.
    static std::vector<LevelFileProblem> Check(const std::string& text, std::optional<LevelData>* level = nullptr);

    // The file's bytes; throws LevelFileError when it cannot be read.
    static std::string ReadText(const std::filesystem::path& path);
};

}  // namespace tavimo
