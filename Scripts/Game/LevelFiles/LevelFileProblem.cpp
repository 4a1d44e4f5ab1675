#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

std::string LevelFileProblem::Format(const std::string& fileName) const {
    if (jsonPath.empty()) return fileName + ": " + reason;
    return fileName + ":" + jsonPath + ": " + reason;
}

}  // namespace tavimo
