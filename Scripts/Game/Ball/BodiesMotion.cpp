/*
 * Pairs the physics world of the object's scene with its current motion stamp; without a scene or
 * world the result is null and 0, which SameAs never matches.
 */
#include "Scripts/Game/Ball/BodiesMotion.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace tavimo {

BodiesMotion BodiesMotion::Of(const engine::GameObject& object) {
    const engine::Scene* scene = object.GetScene();
    const engine::PhysicsWorld2D* world = scene ? engine::PhysicsWorld2D::Of(*scene) : nullptr;
    return {world, world ? world->GetMotionStamp() : 0};
}

}  // namespace tavimo
