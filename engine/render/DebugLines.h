#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"

namespace engine {

// Lines that debugging aids draw for one frame. Off unless a debug view switches them on, so
// shipped play never pays for them; the renderer draws what was added and clears the list.
class DebugLines {
public:
    struct Line {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        Color color = Color::White();
    };

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Ignored while switched off.
    static void DrawLine(const glm::vec3& from, const glm::vec3& to, const Color& color = Color::White());
    static const std::vector<Line>& Lines();
    static void Clear();
};

}  // namespace engine
