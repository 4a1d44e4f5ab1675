/*
 * Looks through a level that has already been read for values the game will ignore, and returns a
 * problem for each without changing the level.
 */
#include "Scripts/Game/LevelFiles/LevelFileWarnings.h"

#include <string>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"

namespace tavimo {
namespace {

std::string FixedTray() {
    return "the tray has " + std::to_string(Constants::FixedSpotCt) +
           " slots on every level while Constants.UseFixedSpotCt is set, so this value changes nothing";
}

}  // namespace

std::vector<LevelFileProblem> LevelFileWarnings::Of(const LevelData& level, bool tutorial) {
    std::vector<LevelFileProblem> warnings;
    if (Constants::UseFixedSpotCt) {
        if (level.settings.slotsGiven) warnings.push_back({"/settings/slots", FixedTray()});
        if (level.settings.firstTimeSlots) warnings.push_back({"/settings/firstTimeSlots", FixedTray()});
    }
    // The tray entries above apply to tutorials as well, so this exit comes after them.
    if (tutorial) return warnings;
    // The vector index goes into the path, so a hint on the third pin is reported at /pins/2/hint.
    for (std::size_t i = 0; i < level.pins.size(); ++i)
        if (level.pins[i].hint)
            warnings.push_back({LevelJsonReader::Child("/pins", i) + "/hint",
                                "the hint hand shows in tutorial levels only (files named tutorial-…), so the game "
                                "never shows it in this regular level"});
    return warnings;
}

}  // namespace tavimo
