/*
 * Builds the exception from its problems, putting a generic one into an empty list so that front()
 * is valid here and in the accessors.
 */
#include "Scripts/Game/LevelFiles/LevelFileError.h"

#include <utility>

namespace tavimo {
namespace {

std::vector<LevelFileProblem> NotEmpty(std::vector<LevelFileProblem> problems) {
    if (problems.empty()) problems.push_back({"", "refused for no stated reason"});
    return problems;
}

}  // namespace

// The base is initialized first, so the message is formatted before either argument is moved from.
LevelFileError::LevelFileError(std::string fileName, std::vector<LevelFileProblem> problems)
    : std::runtime_error(NotEmpty(problems).front().Format(fileName)),
      fileName_(std::move(fileName)),
      problems_(NotEmpty(std::move(problems))) {}

}  // namespace tavimo
