#pragma once
#include <set>
#include <string>

namespace tavimo::test {

// Shipped levels whose pin rings or dropper still reach out of the view every screen shows.
// Each has proven deals (NAME.deals.json): a moved pin changes how it plays, so it keeps
// its pins until its deals are proven again. Once one is moved it leaves this list, and the
// in-view test says so.
inline const std::set<std::string> kLevelsStillToMove = {"level-004-first-dropper", "level-005-stacked-and-dropped",
                                                         "level-007-conveyor", "level-009-five-colours",
                                                         "level-011-dropper-stacks"};

}  // namespace tavimo::test
