#include "Scripts/Game/Ball/SpeedLimit.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace tavimo {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr std::uint32_t kInfinityBits = std::bit_cast<std::uint32_t>(kInfinity);

// The bits of the least square, +0 to +infinity, whose root passes the test; the test must
// hold from some square on (the rounded root never falls as the square grows).
// Non-negative floats are ordered as their bits, so a search over the bits finds it exactly.
template <class Test>
std::optional<std::uint32_t> LeastSquareWhoseRoot(Test passes) {
    auto passesAt = [&passes](std::uint32_t bits) { return passes(std::sqrt(std::bit_cast<float>(bits))); };
    if (!passesAt(kInfinityBits)) return std::nullopt;
    std::uint32_t low = 0;
    std::uint32_t high = kInfinityBits;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (passesAt(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

}  // namespace

SpeedLimit::SpeedLimit(float limit) : limit_(limit) {
    if (std::isnan(limit)) {
        reached_ = held_ = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    reached_ = std::bit_cast<float>(*LeastSquareWhoseRoot([limit](float root) { return root >= limit; }));
    const std::optional<std::uint32_t> over = LeastSquareWhoseRoot([limit](float root) { return root > limit; });
    if (!over)
        held_ = kInfinity;
    else if (*over == 0)
        held_ = -kInfinity;
    else
        held_ = std::bit_cast<float>(*over - 1);
}

}  // namespace tavimo
