/*
 * The states of a ball; its set-up takes it from Unknown to InBoard.
 */
#pragma once
#include <cstdint>

namespace tavimo {

enum class BallState : std::int32_t {
    Unknown = -1,
    InBoard = 0,
    WaitForMoveToHand = 1,
    Moving = 2,
    IdleInHand = 3,
    PrepareToDestroy = 4,
};

const char* ToString(BallState state);

}  // namespace tavimo
