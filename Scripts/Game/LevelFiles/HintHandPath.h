#pragma once
#include <array>
#include <string>

#include <glm/vec2.hpp>

#include "Scripts/Game/LevelFiles/LevelData.h"

namespace tavimo {

// Where the hint hand is drawn, in level space, over its whole animation for a pin, on a
// screen of one shape: pressed at the pin's grip end, where its picture is largest, and at
// the end of its drag along the pull, which the game shortens near the screen's edge. The
// hand is interface art, so its size in world units and the room it has at the sides change
// with the screen's shape; a level is checked on each of kScreens.
class HintHandPath {
public:
    HintHandPath() = delete;

    // A portrait screen in pixels, with the name a designer knows it by.
    struct Screen {
        glm::vec2 pixels;
        const char* name;
    };
    // From the narrowest shape the game is made for to the widest: 9:22, a 390 × 844 phone
    // at three pixels a point, 9:16 and 3:4.
    static constexpr std::array<Screen, 4> kScreens{{{{1080.0f, 2640.0f}, "9:22"},
                                                     {{1170.0f, 2532.0f}, "390 x 844"},
                                                     {{1080.0f, 1920.0f}, "9:16"},
                                                     {{1536.0f, 2048.0f}, "3:4"}}};
    // How far above the origin the middle of the view is when the view is
    // Constants.CameraMinFrustumHeight tall (the camera's lift, in proportion on taller views).
    static constexpr float kViewLift = 0.5f;

    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    // The hand pressed at the grip end, and at the end of its drag.
    static std::array<Box, 2> Of(const PinData& pin, const Screen& screen);

    // The height of the board the camera shows on `screen`, in world units.
    static float ViewHeight(const Screen& screen);
    // Half the width of the board the camera shows on `screen`, in world units.
    static float ViewHalfWidth(const Screen& screen);
    // Interface units a world unit spans at the board on `screen`.
    static float CanvasUnitsPerWorldUnit(const Screen& screen);
};

}  // namespace tavimo
