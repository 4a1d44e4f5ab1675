/*
 * Turns the balls on a board into a hex string for comparing boards. OfBalls gathers a record for
 * each reference that still resolves, in list order, and Of mixes them one after another, so order
 * counts as well as content.
 */
#include "app/run/BoardHash.h"

#include <cmath>
#include <cstdio>

#include "Scripts/Game/Ball/Ball.h"
#include "engine/core/GameObject.h"

namespace tavimo {
namespace {

void Mix(std::uint64_t& hash, std::int64_t value) {
    // Taking the low byte first by shifting keeps the result independent of the machine's byte
    // order.
    for (int i = 0; i < 8; ++i) {
        hash ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
}

}  // namespace

std::string BoardHash::Of(const std::vector<BallRecord>& balls) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const BallRecord& b : balls) {
        Mix(hash, b.type);
        // Rounds to whole steps, so 1.23456 is mixed in as 12346.
        Mix(hash, std::llround(static_cast<double>(b.x) * 1e4));
        Mix(hash, std::llround(static_cast<double>(b.y) * 1e4));
        Mix(hash, b.state);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string BoardHash::OfBalls(const std::vector<engine::Ref<Ball>>& balls) {
    std::vector<BallRecord> board;
    for (const auto& ref : balls) {
        const Ball* ball = ref.Get();
        if (!ball) continue;
        const glm::vec3 p = ball->GetTransform().GetPosition();
        board.push_back({ball->BallType, p.x, p.y, static_cast<std::int32_t>(ball->CurBallState)});
    }
    return Of(board);
}

}  // namespace tavimo
