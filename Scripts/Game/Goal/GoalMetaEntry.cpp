/*
 * Starts both counts at the target, so they agree until the first collection.
 */
#include "Scripts/Game/Goal/GoalMetaEntry.h"

namespace tavimo {

GoalMetaEntry::GoalMetaEntry(std::int32_t blockType, std::int32_t targetCt)
    : BlockType(blockType), RemainingCt(targetCt), DisplayCt(targetCt) {}

}  // namespace tavimo
