#include "app/look/BallPalette.h"

namespace tavimo {
namespace {

// The first five are the most distinct, since most levels use no more than five types.
constexpr BallLook kLooks[] = {
    {"vermillion", {0.84f, 0.37f, 0.00f, 1.0f}, "symbol-dot"},
    {"sky", {0.34f, 0.71f, 0.91f, 1.0f}, "symbol-triangle"},
    {"yellow", {0.94f, 0.89f, 0.26f, 1.0f}, "symbol-square"},
    {"green", {0.00f, 0.62f, 0.45f, 1.0f}, "symbol-diamond"},
    {"pink", {0.80f, 0.47f, 0.65f, 1.0f}, "symbol-star"},
    {"orange", {0.90f, 0.62f, 0.00f, 1.0f}, "symbol-cross"},
    {"blue", {0.00f, 0.45f, 0.70f, 1.0f}, "symbol-ring"},
    {"white", {0.92f, 0.92f, 0.92f, 1.0f}, "symbol-bar"},
};

}  // namespace

std::span<const BallLook> BallPalette::Looks() { return kLooks; }

}  // namespace tavimo
