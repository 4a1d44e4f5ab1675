#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace tavimo {

class Ball;

// A fingerprint of the board at the end of a run: every ball's type, position and state.
// Positions are hashed at 1e-4 world units, so the hash changes when behaviour does.
class BoardHash {
public:
    struct BallRecord {
        std::int32_t type;
        float x;
        float y;
        std::int32_t state;
    };
    // 64-bit FNV-1a over the records, as 16 hex digits.
    static std::string Of(const std::vector<BallRecord>& balls);
    // The same over the ball registry, with each ball's world position and state.
    static std::string OfBalls(const std::vector<engine::Ref<Ball>>& balls);
};

}  // namespace tavimo
