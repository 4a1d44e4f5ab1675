#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelFileProblem.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "engine/platform/io/JsonLimits.h"

namespace tavimo {

// Parses JSON text, keeping the keys in file order. A syntax error, or a key given twice in
// one object (where a plain parser would silently keep the last value), is noted as a
// problem and nothing is returned. So is a text that breaks `limits` (size, nesting, keys
// per object, numbers beyond the double range), before any parsing.
class StrictJsonParser {
public:
    static std::optional<LevelJson> Parse(const std::string& text, std::vector<LevelFileProblem>& problems,
                                          const engine::JsonLimits& limits = LevelFileLimits());

    // A level file: the largest shipped one is about 100 KB and nests 7 deep.
    static engine::JsonLimits LevelFileLimits() { return {4u << 20, 32, 1024}; }
};

}  // namespace tavimo
