#pragma once
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

// What a level file may say that the game then does not do. The level loads and plays as
// it is: a warning only tells the designer that the value changes nothing.
//   - `slots` and `firstTimeSlots`: the tray has Constants.FixedSpotCt slots on every level
//     while Constants.UseFixedSpotCt is set, as it is in this game;
//   - `hint` on a regular level: the hint hand shows in tutorial levels only;
//   - a pin's ring, a ball or a dropper outside the view every screen shows
//     (LevelPlacementCheck::CheckInView): the game draws it cut by the screen's side or
//     under the top bar. It is a warning, not a refusal, while shipped levels with proven
//     deals still reach out of the view; the levels tests hold every other shipped level
//     to it.
class LevelFileWarnings {
public:
    LevelFileWarnings() = delete;

    // In file order; `tutorial`: the level plays as a tutorial (LevelLibrary::IsTutorial).
    static std::vector<LevelFileProblem> Of(const LevelData& level, bool tutorial);
};

}  // namespace tavimo
