#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

#include "engine/platform/io/JsonLimits.h"

namespace tavimo {

// Keys and values come from the file: a huge one is cut rather than echoed whole.
std::string LevelFileProblem::Format(const std::string& fileName) const {
    constexpr std::size_t kMax = 300;
    const std::string why = engine::JsonLimits::Excerpt(reason, kMax);
    if (jsonPath.empty()) return fileName + ": " + why;
    return fileName + ":" + engine::JsonLimits::Excerpt(jsonPath, kMax) + ": " + why;
}

}  // namespace tavimo
