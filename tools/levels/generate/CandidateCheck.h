#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

// What a generated level must pass before it is played at all: everything `validate`
// refuses, and the two rules a designer is only warned of or trusted with: every pin, ball
// and release row inside the view every screen shows (LevelPlacementCheck::CheckInView), and
// the pins a fingertip apart (PinSpacingCheck).
class CandidateCheck {
public:
    CandidateCheck() = delete;

    // Every fault, in that order; `level` gets the level when there is none.
    static std::vector<LevelFileProblem> Problems(const std::string& text, std::optional<LevelData>* level = nullptr);
};

}  // namespace tavimo
