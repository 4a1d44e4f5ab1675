#pragma once
#include <cstddef>
#include <string>

#include <glm/vec3.hpp>
#include <vector>

#include "Scripts/Framework/Grid2D.h"
#include "engine/render/Bounds.h"
#include "engine/platform/Random.h"

namespace engine {
class BoxCollider;
class Button;
class Canvas;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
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

    // The point of the canvas's own plane under a screen point (pixels; z ignored), with
    // z = 0. Our canvases are drawn straight onto the screen, so no camera takes part.
    static glm::vec3 GetScreenToUISpace(const engine::Canvas& canvas, const glm::vec3& screenPos);

    // Sets the colour's alpha and keeps its red, green and blue; a null target is ignored.
    static void SetTextAlpha(engine::Text* text, float alpha);
    static void SetImageAlpha(engine::Image* img, float alpha);

    // Rounds to `digits` decimals (negative digits round to tens, hundreds...), halves to even.
    static float RoundFloat(float value, int digits);

    // The same for a world point seen through the main camera; the zero point without one.
    static glm::vec3 GetWorldToUISpace(const engine::Canvas& canvas, const glm::vec3& worldPos);
    // Anchors the button's rectangle over the sprite as the main camera sees it: centred
    // across, from the sprite's position up by its height, with `padding` (a fraction of the
    // view width) around it. Only an orthographic main camera centred on the origin gives that
    // view, so without one, or without the button's rectangle, nothing changes and the
    // result is false.
    static bool ResizeButtonWithSprite(engine::Button& button, const engine::SpriteRenderer& spriteObj, float sizeScale,
                                       float padding);

    // Boxes and sizes in world space, over the object itself and every descendant whose own
    // flag, and each of its ancestors' up to the object, is on. The object's own flag is not
    // asked, so an inactive template is measured like a live copy.
    // The renderers' boxes together; the zero box without renderers.
    static engine::Bounds CalculateBounds(const engine::GameObject& target);
    // The 3D colliders' boxes grown from the zero box, so the world origin is always inside.
    static engine::Bounds CalculateBoundsWithColliders(const engine::GameObject& target);
    // Turns every 3D collider on or off.
    static void SetCollisionDeeply(engine::GameObject& go, bool enableCollision);
    // The object's own renderer's size, or the size of its mesh renderers' boxes grown from
    // the zero box; (0, 0, 0) when there are none.
    static glm::vec3 GetPrefabSize(const engine::GameObject& prefab);

private:
    static void EncapsulateColliders(const engine::GameObject& target, engine::Bounds& bounds,
                                     const std::vector<engine::BoxCollider*>& colliders);
};

}  // namespace tavimo
