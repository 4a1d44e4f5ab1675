/*
 * Finds the nearest hit by testing each RayCollider of the current scene in turn, with the ray's
 * direction scaled to unit length so that distances compare directly with maxDistance.
 */
#include "engine/physics3d/Physics.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics3d/RayCollider.h"

namespace engine {
namespace {

bool LayerInMask(int layer, int mask) {
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(mask) >> layer) & 1u;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    hit = {};
    const Scene* scene = Scene::Current();
    const float length = glm::length(ray.direction);
    // Written as !(length > 0) so that a NaN length is refused too, before the division.
    if (!scene || !(length > 0.0f)) return false;
    const Ray unit{ray.origin, ray.direction / length};

    RaycastHit best;
    for (RayCollider* box : scene->FindObjectsOfType<RayCollider>()) {
        // A shape destroyed earlier in the frame is already gone for the game.
        if (!box->IsEnabled() || box->IsDestroyPending()) continue;
        if (!LayerInMask(box->GetGameObject().GetLayer(), layerMask)) continue;
        const auto distance = box->Intersect(unit);
        // The first hit has nothing to beat; later ones must be strictly nearer, so on a tie the
        // earlier stays.
        if (!distance || *distance > maxDistance || (best.collider && *distance >= best.distance)) continue;
        best = {box, unit.GetPoint(*distance), *distance};
    }
    hit = best;
    return best.collider != nullptr;
}

}  // namespace engine
