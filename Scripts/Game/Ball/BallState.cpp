/*
 * Gives each ball state a readable name.
 */
#include "Scripts/Game/Ball/BallState.h"

namespace tavimo {

const char* ToString(BallState state) {
    switch (state) {
        case BallState::Unknown: return "Unknown";
        case BallState::InBoard: return "InBoard";
        case BallState::WaitForMoveToHand: return "WaitForMoveToHand";
        case BallState::Moving: return "Moving";
        case BallState::IdleInHand: return "IdleInHand";
        case BallState::PrepareToDestroy: return "PrepareToDestroy";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace tavimo
