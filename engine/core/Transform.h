#pragma once
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a GameObject, local to its parent. The world matrix and
// rotation are cached: a change marks this transform and everything below it stale, and the
// next read rebuilds only the stale part of the parent chain. A ball's position is read many
// times a frame and changes once a step, so reads must not walk the hierarchy.
// Axes: x right, y up, z forward (away from the viewer); Euler angles are in degrees and
// applied z, then x, then y.
class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    glm::vec3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat GetLocalRotation() const {
        SettleTurn();
        return localRotation_;
    }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // Reads are inline: the cached pose is read many times a frame from everywhere.
    glm::vec3 GetPosition() const {
        if (stale_) Refresh();
        return worldPosition_;
    }
    void SetPosition(const glm::vec3& world);
    glm::quat GetRotation() const {
        if (stale_ || worldTurnOwed_) Refresh();
        return worldRotation_;
    }
    void SetRotation(const glm::quat& world);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // Puts the object at world x and y, keeping its world z, and when `turn` is given turns
    // it to that many radians about z: what SetPosition and SetRotation would do, to the bit,
    // with the cached world pose brought up to date at once. Physics writes every moving body
    // back each step, and the pose is read again in the same frame, so the parent chain is
    // looked up once here instead of once by each of those calls and once by the next read.
    // The turn becomes a rotation only when something asks for one (see OweTurn).
    void SetWorldPose2D(const glm::vec2& position, const float* turn);
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale as a product of local scales (exact without rotated non-uniform parents).
    glm::vec3 GetLossyScale() const;

    const glm::mat4& GetLocalToWorldMatrix() const {
        if (matrixStale_) RebuildMatrix();
        return world_;
    }
    const glm::mat4& GetWorldToLocalMatrix() const {
        if (matrixStale_ || inverseStale_) RebuildInverse();
        return worldInverse_;
    }
    // Inline too: every body written back by physics goes through both once a step.
    glm::vec3 TransformPoint(const glm::vec3& local) const {
        return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.0f));
    }
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const {
        return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(world, 1.0f));
    }
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    Transform* GetParent() const;
    // Moves the object under `parent` (nullptr: the scene root). With worldPositionStays
    // the world pose is kept and the local one recomputed; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const;
    Transform& GetChild(int index) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Grows whenever the world pose may have changed (this transform's or an ancestor's
    // local pose, or its parent): while the stamp stays the same, so does the world pose.
    // Asking brings the cached pose up to date, so that the next change is seen.
    std::uint32_t GetChangeStamp() const {
        if (stale_) Refresh();
        return changeStamp_;
    }

    // From now on every growth of this transform's change stamp also moves the shared count
    // of watched changes. Physics watches the transforms of its bodies and colliders: a step
    // whose count is where it was after the last look knows, without asking each of them,
    // that none of their stamps moved. Watching is for good (a copy starts unwatched).
    void Watch() { watched_ = true; }
    static std::uint64_t GetWatchedChangeCount() { return watchedChanges_; }

    // Quaternion of Euler angles in degrees, applied z, then x, then y.
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    friend class TreeCloner;
    void CopyPoseFrom(const Transform& other);
    // Marks this transform and its descendants stale. A wholly stale transform's descendants
    // are wholly stale too (none of them can be read without reading it), so the walk stops
    // at the first one. It does not go below at all when no child was brought up to date
    // since the last walk: every child is still wholly stale then (a ball's sprites are
    // read only when drawn, and physics moves the ball every step).
    void Invalidate();
    void Refresh() const;
    void RefreshUnder(const Transform* parent) const;
    void RebuildMatrix() const;
    void RebuildInverse() const;
    void AssignLocalRotation(const glm::quat& q);
    // A turn SetWorldPose2D was given is kept as the angle and the parent's rotation then, and
    // made into the local rotation, as SetRotation would have made it, when the rotation or the
    // matrix is first read: a rolling ball is written back every step, while its rotation is
    // read only when it is drawn. Owing a turn counts as a change of the rotation.
    void OweTurn(float turn, const Transform* parent);
    void SettleTurn() const {
        if (turnOwed_) WorkOutOwedTurn();
    }
    void WorkOutOwedTurn() const;
    // Brings the world position up to date from the local one; `plain`: the parent's frame is
    // known to give the local position back unchanged (see GivesBackUnchanged).
    void RefreshPositionUnder(const Transform* parent, bool plain = false) const;
    // Whether a point taken into this transform's frame and brought back out comes out as it
    // went in, to the bit, so that neither product need be worked out.
    bool GivesBackUnchanged(const glm::vec3& point) const;
    void WorkOutFrame() const;

    static inline std::uint64_t watchedChanges_ = 0;

    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    mutable glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // up to date but for an owed turn
    glm::vec3 localScale_{1.0f};
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    std::uint32_t changeStamp_ = 0;
    bool watched_ = false;
    mutable bool stale_ = true;  // position and rotation
    mutable bool matrixStale_ = true;
    mutable bool inverseStale_ = true;
    mutable bool readBelow_ = false;
    mutable bool turnOwed_ = false;       // the local rotation waits for the turn
    mutable bool worldTurnOwed_ = false;  // and the world rotation, which also waits after it
    bool owedUnderParent_ = false;
    float owedTurn_ = 0.0f;
    glm::quat owedParentRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // a child's pose or matrix was rebuilt since the last walk below
    // Whether world_ is the identity, worked out on the first ask after each rebuild of world_.
    enum class Frame : std::uint8_t { Unknown, Identity, Other };
    mutable Frame frame_ = Frame::Unknown;
};

}  // namespace engine
