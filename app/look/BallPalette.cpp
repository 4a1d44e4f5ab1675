#include "app/look/BallPalette.h"

#include <algorithm>
#include <vector>

namespace tavimo {
namespace {

// The first five are the most distinct, since most levels use no more than five types. The
// darkest (vermillion, blue, green) are light enough to stand at 3:1 on the top of the
// lightest backdrop; the square, which fills its sprite, is drawn smaller than the others.
constexpr BallLook kLooks[] = {
    {"vermillion", {0.84f, 0.37f, 0.00f, 1.0f}, "symbol-dot"},
    {"sky", {0.34f, 0.71f, 0.91f, 1.0f}, "symbol-triangle"},
    {"yellow", {0.94f, 0.89f, 0.26f, 1.0f}, "symbol-square", 0.62f},
    {"green", {0.00f, 0.62f, 0.45f, 1.0f}, "symbol-diamond"},
    {"pink", {0.80f, 0.47f, 0.65f, 1.0f}, "symbol-star"},
    {"orange", {0.90f, 0.62f, 0.00f, 1.0f}, "symbol-cross"},
    {"blue", {0.25f, 0.48f, 0.98f, 1.0f}, "symbol-ring"},
    {"white", {0.92f, 0.92f, 0.92f, 1.0f}, "symbol-bar"},
};

std::vector<BallPalette::HardPair> FindHardPairs() {
    std::vector<BallPalette::HardPair> pairs;
    const int count = static_cast<int>(std::size(kLooks));
    for (const ColourVision::Kind vision : ColourVision::kKinds)
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                if (const double d = ColourVision::Difference(kLooks[i].color, kLooks[j].color, vision); d < BallPalette::kHardBelow)
                    pairs.push_back({i, j, vision, d});
    return pairs;
}

}  // namespace

std::span<const BallLook> BallPalette::Looks() { return kLooks; }

std::span<const BallPalette::HardPair> BallPalette::HardPairs() {
    static const std::vector<HardPair> pairs = FindHardPairs();
    return pairs;
}

bool BallPalette::IsHardPair(int a, int b) {
    const int count = static_cast<int>(std::size(kLooks));
    const int x = ((a % count) + count) % count;
    const int y = ((b % count) + count) % count;
    return std::any_of(HardPairs().begin(), HardPairs().end(), [&](const HardPair& p) {
        return (p.first == x && p.second == y) || (p.first == y && p.second == x);
    });
}

}  // namespace tavimo
