#pragma once
#include <cstdint>

namespace tavimo {

// One ball type of a goal and how many balls of it are still wanted. The count the panel
// shows trails the real one by a moment, so that it drops when the flying icons arrive.
class GoalMetaEntry {
public:
    GoalMetaEntry(std::int32_t blockType, std::int32_t targetCt);

    const std::int32_t BlockType;
    std::int32_t RemainingCt;
    std::int32_t DisplayCt;
};

}  // namespace tavimo
