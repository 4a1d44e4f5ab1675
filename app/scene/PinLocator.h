#pragma once
#include <optional>
#include <string>

#include <glm/vec3.hpp>

namespace tavimo {

// Where a pin of the level on the board is on screen: the point a finger would tap to
// pull it (its tap target's centre, through the main camera). Scripts tap there, and the
// browser build tells its tests where to touch.
class PinLocator {
public:
    // Screen pixels, origin at the bottom left; nothing, with the reason, when the level
    // has no such pin, the pin no tap target, or there is no camera.
    static std::optional<glm::vec3> ScreenPoint(const std::string& pinName, std::string& whyNot);
};

}  // namespace tavimo
