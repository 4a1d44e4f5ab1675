#pragma once
#include <cstdint>

namespace tavimo {

// Where one flying goal icon is in its flight. PopOut and PopIdle are kept for icons that
// pop out before flying; no launch of this game asks for that.
enum class GoalCollectImgState : std::int32_t {
    Unknown = -1,
    Waiting = 0,
    PopOut = 1,
    PopIdle = 2,
    Collecting = 3,
    Collected = 4,
};

}  // namespace tavimo
