#pragma once
#include <string>

namespace tavimo::test {

// Level files shared by the level tests: tests/fixtures/levels/{valid,broken}/….
inline std::string LevelFilePath(const std::string& relative) {
    return std::string(TAVIMO_LEVEL_FIXTURES) + "/" + relative;
}

}  // namespace tavimo::test
