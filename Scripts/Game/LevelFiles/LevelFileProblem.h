#pragma once
#include <string>

namespace tavimo {

// One fault of a level file: where it is (a JSON pointer such as "/balls/3/type", empty
// for the file as a whole) and what is wrong, in words a level designer can act on.
struct LevelFileProblem {
    std::string jsonPath;
    std::string reason;

    // "FILE:/json/path: reason", or "FILE: reason" for the file as a whole.
    std::string Format(const std::string& fileName) const;
    bool operator==(const LevelFileProblem&) const = default;
};

}  // namespace tavimo
