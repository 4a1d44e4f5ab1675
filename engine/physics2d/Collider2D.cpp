/*
 * Ties a collider component to its record in the physics world. Enabling queues it with the
 * scene's world, disabling takes it out, and Refresh rebuilds its shapes in place. Both of the
 * latter do nothing while no record is found, so a collider's data may be set before it joins.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/PhysicsWorld2DImpl.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
namespace {
using Impl = PhysicsWorld2D::Impl;
}

// Out of the world, the body it would join: the nearest enabled Rigidbody2D up the tree.
Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    // Once in the world, the record's host is the answer; no host means the static body, so the
    // tree is not searched.
    if (const ColliderRecord* r = Impl::Find(*this)) return r->host ? r->host->rigidbody : nullptr;
    for (const GameObject* go = &GetGameObject(); go; go = go->GetParent())
        for (int i = 0; i < go->GetComponentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody2D*>(&go->GetComponentAt(i)))
                if (rb->IsActiveAndEnabled() && !rb->IsDestroyPending()) return rb;
    return nullptr;
}

void Collider2D::Refresh() {
    if (ColliderRecord* r = Impl::Find(*this)) Impl::Of(r->world).Rebuild(*r);
}

void Collider2D::OnEnable() {
    if (Impl* world = Impl::For(GetGameObject().GetScene())) world->Enqueue(*this);
}

void Collider2D::OnDisable() {
    if (ColliderRecord* r = Impl::Find(*this)) Impl::Of(r->world).LeaveCollider(*r);
}

}  // namespace engine
