#pragma once
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

// What a level file may say that the game then does not do. The level loads and plays as
// it is: a warning only tells the designer that the value changes nothing.
//   - `slots` and `firstTimeSlots`: the tray has Constants.FixedSpotCt slots on every level
//     while Constants.UseFixedSpotCt is set, as it is in this game;
//   - `hint` on a regular level: the hint hand shows in tutorial levels only.
// What a player could not see or reach (a pin's ring off the screen) is no warning: the
// validator refuses it.
class LevelFileWarnings {
public:
    LevelFileWarnings() = delete;

    // In file order; `tutorial`: the level plays as a tutorial (LevelLibrary::IsTutorial).
    static std::vector<LevelFileProblem> Of(const LevelData& level, bool tutorial);
};

}  // namespace tavimo
