/*
 * Takes over the list of entries, which stays fixed from then on.
 */
#include "Scripts/Game/Goal/GoalMeta.h"

#include <utility>

namespace tavimo {

GoalMeta::GoalMeta(std::vector<EntryPtr> entries) : Entries(std::move(entries)) {}

}  // namespace tavimo
