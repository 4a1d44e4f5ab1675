#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelFileProblem.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"

namespace tavimo {

// Parses JSON text, keeping the keys in file order. A syntax error, or a key given twice in
// one object (where a plain parser would silently keep the last value), is noted as a
// problem and nothing is returned.
class StrictJsonParser {
public:
    static std::optional<LevelJson> Parse(const std::string& text, std::vector<LevelFileProblem>& problems);
};

}  // namespace tavimo
