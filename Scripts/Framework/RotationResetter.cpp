/*
 * Sets the world rotation to the identity in each Update; glm::quat takes w first.
 */
#include "Scripts/Framework/RotationResetter.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace tavimo {

void RotationResetter::Update() { GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

}  // namespace tavimo
