#pragma once
#include <glm/mat4x4.hpp>

namespace engine {

class GameObject;

// Frames are drawn between fixed physics steps. A moving body (and what hangs under it) is
// drawn `fraction` of the way from where the last step began to where it ended, so that its
// motion is smooth whatever the frame rate; the simulation itself is never touched.
class InterpolatedPose {
public:
    // What to multiply an object's world matrix by: identity for a fraction of 1, for objects
    // without a dynamic body above them and for bodies not yet stepped.
    static glm::mat4 Correction(const GameObject& go, float fraction);
};

}  // namespace engine
