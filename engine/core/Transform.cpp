#include "engine/core/Transform.h"

#include <bit>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 r;
    for (int i = 0; i < 3; ++i) r[i] = b[i] == 0.0f ? 0.0f : a[i] / b[i];
    return r;
}

}  // namespace

glm::quat Transform::Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler(): the rotation matrix of y·x·z read back, angles in [0, 360).
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    }
    return deg;
}

glm::vec3 Transform::GetLocalEulerAngles() const { return ToEuler(GetLocalRotation()); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { AssignLocalRotation(Euler(degrees)); }

// Writing the value a transform already has changes nothing below it; physics writes every
// awake body back each step, and most of the hierarchy never moves.
void Transform::SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& q) { AssignLocalRotation(glm::normalize(q)); }

void Transform::AssignLocalRotation(const glm::quat& q) {
    SettleTurn();
    if (q == localRotation_) return;
    localRotation_ = q;
    Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    Invalidate();
}

void Transform::Invalidate() {
    if (stale_ && matrixStale_) return;
    stale_ = true;
    matrixStale_ = true;
    inverseStale_ = true;
    ++changeStamp_;
    watchedChanges_ += watched_ ? 1 : 0;
    if (!readBelow_) return;
    readBelow_ = false;
    for (const auto& child : owner_->children_) child->transform_.Invalidate();
}

// The same products, in the same order, as composing the chain from the root on every read,
// so cached and uncached poses agree to the bit. The matrix waits until someone asks: most
// objects that move (balls) are leaves, read only for their position.
void Transform::Refresh() const { RefreshUnder(GetParent()); }

void Transform::RefreshUnder(const Transform* parent) const {
    SettleTurn();
    worldTurnOwed_ = false;
    worldRotation_ = parent ? parent->GetRotation() * localRotation_ : localRotation_;
    RefreshPositionUnder(parent);
}

// When only the local position moved, the world rotation is the product it was, of the same
// two factors: only the position needs working out again.
void Transform::RefreshPositionUnder(const Transform* parent, bool plain) const {
    worldPosition_ = parent && !plain ? parent->TransformPoint(localPosition_) : localPosition_;
    stale_ = false;
    if (parent) parent->readBelow_ = true;
}

Transform* Transform::GetParent() const {
    GameObject* parent = owner_->GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::RebuildMatrix() const {
    SettleTurn();
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* parent = GetParent();
    world_ = parent ? parent->GetLocalToWorldMatrix() * local : local;
    matrixStale_ = false;
    frame_ = Frame::Unknown;
    if (parent) parent->readBelow_ = true;
}

void Transform::RebuildInverse() const {
    const glm::mat4& world = GetLocalToWorldMatrix();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world);
        inverseStale_ = false;
    }
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = GetParent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = GetParent();
    SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * world : world);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// In an identity frame (its zeros of either sign) every product term is the point's own
// coordinate times 1 plus zeros, and a zero added to a number other than 0 leaves it as it
// is: a point whose x, y and z are normal numbers comes out unchanged both ways, as does a z
// of +0 (a -0 would come out +0). Zeros, subnormal numbers, infinities and NaNs take the
// products, as does every point in a frame that is not the identity.
bool Transform::GivesBackUnchanged(const glm::vec3& p) const {
    if (matrixStale_ || frame_ == Frame::Unknown) WorkOutFrame();
    return frame_ == Frame::Identity && std::isnormal(p.x) && std::isnormal(p.y) &&
           (std::isnormal(p.z) || std::bit_cast<std::uint32_t>(p.z) == 0u);
}

void Transform::WorkOutFrame() const {
    frame_ = GetLocalToWorldMatrix() == glm::mat4(1.0f) ? Frame::Identity : Frame::Other;
}

// The pose is read first, so the cached rotation is current: without a turn it stays so.
// Balls lie straight under an object at the origin: their positions need no products.
void Transform::SetWorldPose2D(const glm::vec2& position, const float* turn) {
    const Transform* parent = GetParent();
    const glm::vec3 world(position, GetPosition().z);
    const bool plain = parent && parent->GivesBackUnchanged(world);
    SetLocalPosition(parent && !plain ? parent->InverseTransformPoint(world) : world);
    if (turn) OweTurn(*turn, parent);
    // The world position does not depend on this transform's own rotation.
    if (stale_) RefreshPositionUnder(parent, plain);
}

// The world rotation waits with the turn: GetRotation works both out (stale or not).
void Transform::OweTurn(float turn, const Transform* parent) {
    owedTurn_ = turn;
    owedUnderParent_ = parent != nullptr;
    if (parent) owedParentRotation_ = parent->GetRotation();
    turnOwed_ = true;
    worldTurnOwed_ = true;
    Invalidate();
}

// The products SetRotation makes, with the parent's rotation as it was when the turn was
// written; an equal rotation leaves the bits there were, as assigning it would have.
void Transform::WorkOutOwedTurn() const {
    turnOwed_ = false;
    const glm::quat rotation = glm::angleAxis(owedTurn_, glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::quat local = glm::normalize(owedUnderParent_ ? glm::inverse(owedParentRotation_) * rotation : rotation);
    if (!(local == localRotation_)) localRotation_ = local;
}

glm::vec3 Transform::GetEulerAngles() const { return ToEuler(GetRotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

glm::vec3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetLossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return GetRotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(GetRotation()) * world;
}

glm::vec3 Transform::Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return GetRotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == GetParent()) return;
    const glm::vec3 position = GetPosition();
    const glm::quat rotation = GetRotation();
    const glm::vec3 scale = GetLossyScale();
    owner_->SetParent(parent ? &parent->GetGameObject() : nullptr);
    if (!worldPositionStays) return;
    SetPosition(position);
    SetRotation(rotation);
    const Transform* newParent = GetParent();
    SetLocalScale(newParent ? SafeDivide(scale, newParent->GetLossyScale()) : scale);
}

int Transform::GetChildCount() const { return owner_->GetChildCount(); }
Transform& Transform::GetChild(int index) const { return owner_->GetChild(index).GetTransform(); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->GetParent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::CopyPoseFrom(const Transform& other) {
    other.SettleTurn();
    turnOwed_ = false;  // the copied rotation stands; the world one is worked out anew
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    Invalidate();
}

}  // namespace engine
