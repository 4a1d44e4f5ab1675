#pragma once
#include <memory>
#include <vector>

#include "Scripts/Game/Goal/GoalMetaEntry.h"

namespace tavimo {

// A level goal: distinct ball types, each with its counts. Entries are shared because a
// display routine started for one goal keeps lowering its entry after a new goal is drawn.
class GoalMeta {
public:
    using EntryPtr = std::shared_ptr<GoalMetaEntry>;

    explicit GoalMeta(std::vector<EntryPtr> entries);

    const std::vector<EntryPtr> Entries;
};

}  // namespace tavimo
