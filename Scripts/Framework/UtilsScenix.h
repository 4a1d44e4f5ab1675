#pragma once
#include <cstddef>
#include <string>

#include "Scripts/Framework/Grid2D.h"
#include "engine/platform/Random.h"

#include <glm/vec3.hpp>

namespace engine {
class Text;
class Image;
class Canvas;
}  // namespace engine

namespace tavimo {

// Anything with size(), operator[] and a value_type: std::vector, std::array, std::deque...
template <typename List>
concept IndexableList = requires(List& list, std::size_t i) {
    typename List::value_type;
    list.size();
    list[i];
};

// List, grid and build helpers shared by the game.
class UtilsScenix {
public:
    UtilsScenix() = delete;

    // Versions starting with "0.0" are development builds.
    static bool IsDebugBuild();
    // "Debug" for development builds, otherwise the version with "." turned into "_".
    static std::string GetBuildVerStr();

    // Forward Fisher-Yates on the global generator. Level deals and goal orders are seeded,
    // so the draws must stay exactly these: one Range(i, n) per i from 0 to n - 2, none for
    // n <= 1, and a swap even when r == i.
    template <IndexableList List>
    static void Shuffle(List& list) {
        const int n = static_cast<int>(list.size());
        if (n - 1 < 1) return;
        for (int i = 0; i < n - 1; ++i) {
            const int r = engine::Random::Range(i, n);
            const auto a = static_cast<std::size_t>(i);
            const auto b = static_cast<std::size_t>(r);
            typename List::value_type t = list[a];
            list[a] = list[b];
            list[b] = t;
        }
    }

    // A copy with the rows in reverse order. Elements are copied by assignment, so
    // pointer-like elements are shared with the source, not cloned.
    template <typename T>
    static Grid2D<T> DeepCloneArrFlipX(const Grid2D<T>& grid) {
        const std::size_t rows = grid.Rows();
        Grid2D<T> flipped(rows, grid.Cols());
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t j = 0; j < grid.Cols(); ++j) flipped(rows - 1 - i, j) = grid(i, j);
        return flipped;
    }

    // A copy with each row's columns in reverse order; elements copied as above.
    template <typename T>
    static Grid2D<T> DeepCloneArrFlipY(const Grid2D<T>& grid) {
        const std::size_t cols = grid.Cols();
        Grid2D<T> flipped(grid.Rows(), cols);
        for (std::size_t i = 0; i < grid.Rows(); ++i)
            for (std::size_t j = 0; j < cols; ++j) flipped(i, cols - 1 - j) = grid(i, j);
        return flipped;
    }

    // Sets the colour's alpha and keeps its red, green and blue; a null target is ignored.
    static void SetTextAlpha(engine::Text* text, float alpha);
    static void SetImageAlpha(engine::Image* img, float alpha);

    // A screen point (pixels, z ignored) in the canvas's own plane (z = 0). Screen-space
    // canvases need no camera.
    static glm::vec3 GetScreenToUISpace(const engine::Canvas& canvas, const glm::vec3& screenPos);

    // Rounds to `digits` decimals (negative digits round to tens, hundreds...), halves to even.
    static float RoundFloat(float value, int digits);
};

}  // namespace tavimo
