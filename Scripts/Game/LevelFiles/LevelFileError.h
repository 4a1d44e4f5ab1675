#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

// A level file that cannot be played: the file's name and every fault found in it. The
// first fault is the one what() names.
class LevelFileError : public std::runtime_error {
public:
    LevelFileError(std::string fileName, std::vector<LevelFileProblem> problems);

    const std::string& FileName() const { return fileName_; }
    const std::string& JsonPath() const { return problems_.front().jsonPath; }
    const std::string& Reason() const { return problems_.front().reason; }
    const std::vector<LevelFileProblem>& Problems() const { return problems_; }

private:
    std::string fileName_;
    std::vector<LevelFileProblem> problems_;
};

}  // namespace tavimo
