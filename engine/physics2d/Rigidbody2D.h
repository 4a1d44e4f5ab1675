#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics2d/Pose2D.h"
#include "engine/physics2d/RecordLink.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class PhysicsWorld2D;

// A body moved by the 2D physics world. Its colliders are the Collider2D components on its
// object and on descendants that have no body of their own. The public fields are read when
// the body enters the world; change them later through the setters.
class Rigidbody2D : public Behaviour {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    float gravityScale = 1.0f;
    bool freezeRotation = false;
    bool continuousCollision = false;  // sweep fast bodies so that they cannot pass through thin tracks

    glm::vec2 GetVelocity() const;
    void SetVelocity(const glm::vec2& velocity);
    float GetAngularVelocity() const;
    void SetAngularVelocity(float radiansPerSecond);
    // World position of the body's origin (its object's x, y).
    glm::vec2 GetPosition() const;

    // An unsimulated body stays where it is, keeps no contacts and takes no forces.
    bool IsSimulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // A continuous force in newtons: it accumulates until the next physics step and acts over it.
    void AddForce(const glm::vec2& force);

    bool IsAwake() const;
    void WakeUp();

    void SetMass(float value);
    void SetGravityScale(float value);

    // Where the body stood when the last physics step began (its pose now until it has been
    // stepped), so that a frame drawn between two steps can show it part of the way.
    const Pose2D& GetPoseBeforeStep() const { return poseBeforeStep_; }
    bool HasBeenStepped() const { return stepped_; }
    // Called by the world as each step begins.
    void RememberPoseBeforeStep(const Pose2D& pose) {
        poseBeforeStep_ = pose;
        stepped_ = true;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    void NoteChangeOutsideWorld() const;
    bool simulated_ = true;
    // The world keeps the live state; these carry it while the body is not in a world.
    glm::vec2 pendingVelocity_{0.0f};
    float pendingAngularVelocity_ = 0.0f;
    glm::vec2 pendingForce_{0.0f};
    RecordLink body_;  // the world's record of the body, owned by the world
    Pose2D poseBeforeStep_;
    bool stepped_ = false;
};

}  // namespace engine
