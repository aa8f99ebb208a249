/*
 * Keeps local values as the source of truth and works out world values on demand, with bits in
 * cached_ telling which still hold. Getters build on the parent's cached values; a changed local
 * value or a new parent clears the bits down the subtree through MarkWorldDirty. World setters
 * convert into the parent's space and then go through the same local assignments. A new cached
 * value must likewise be read through the parent's caching getter, or marking could stop above it.
 */
#include "engine/core/Transform.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEulerDegrees(localRotation_);
}

// Setting a value the transform already holds keeps the cached matrices: layout and labels set the same
// places every frame, and each change dirties the whole subtree.
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    AssignLocalRotation(EulerDegreesToQuat(degrees));
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    AssignLocalPosition(value);
}

void Transform::SetLocalRotation(const glm::quat& value) {
    // Normalized before the comparison, so the stored rotation has unit length; mat4_cast would
    // otherwise give a distorted matrix.
    AssignLocalRotation(glm::normalize(value));
}

void Transform::SetLocalScale(const glm::vec3& value) {
    if (!SameBits(value, localScale_)) {
        localScale_ = value;
        MarkWorldDirty();
    }
}

void Transform::AssignLocalPosition(const glm::vec3& value) {
    if (!SameBits(value, localPosition_)) {
        localPosition_ = value;
        MarkWorldDirty();
    }
}

void Transform::AssignLocalRotation(const glm::quat& value) {
    if (!SameBits(value, localRotation_)) {
        localRotation_ = value;
        MarkWorldDirty();
    }
}

void Transform::MarkWorldDirty() {
    if (cached_ == 0U) {
        return;
    }
    // This also drops kRotationSetCached, so after a parent turns, SetRotation with the same value
    // works out the local rotation anew.
    cached_ = 0U;
    for (Transform* child : children_) {
        child->MarkWorldDirty();
    }
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if ((cached_ & kMatrixCached) == 0U) {
        // A point is scaled first, then rotated, then moved: without rotation, local x 3 under
        // scale 2 and position 1 lands at 7 in the parent.
        glm::mat4 local = glm::translate(glm::mat4(1.0F), localPosition_);
        local *= glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        cached_ |= kMatrixCached;
        // Counts recomputations, not changes: three moves between two reads advance it once.
        ++worldVersion_;
    }
    return localToWorld_;
}

std::uint64_t Transform::worldVersion() const {
    // Called for its effect: a change since the last read shows in the version only once the
    // matrix is rebuilt.
    LocalToWorldMatrix();
    return worldVersion_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    if ((cached_ & kInverseCached) == 0U) {
        // Goes through the caching getter, so a cached inverse implies a cached matrix.
        worldToLocal_ = glm::inverse(LocalToWorldMatrix());
        cached_ |= kInverseCached;
    }
    return worldToLocal_;
}

glm::vec3 Transform::position() const {
    // Needs the parent's matrix alone, so reading a position does not build this transform's own
    // matrix.
    return parent_ ? glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0F))
                   : localPosition_;
}

// A root caches its own values too: a descendant's cache may only hold while its ancestors have
// something cached, or marking would stop above it.
glm::quat Transform::rotation() const {
    if ((cached_ & kRotationCached) == 0U) {
        // Parent on the left: the local rotation applies first, then the parent's.
        rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        cached_ |= kRotationCached;
    }
    return rotation_;
}

glm::vec3 Transform::lossyScale() const {
    if ((cached_ & kScaleCached) == 0U) {
        // Multiplied per axis with rotations left out: a parent of (2, 1, 1) and a local (1, 3, 1)
        // give (2, 3, 1). With a turned child under uneven scale this is an approximation.
        lossyScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        cached_ |= kScaleCached;
    }
    return lossyScale_;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEulerDegrees(rotation());
}

void Transform::SetPosition(const glm::vec3& value) {
    if (!parent_) {
        AssignLocalPosition(value);
    } else if (glm::determinant(parent_->LocalToWorldMatrix()) != 0.0F) {
        // Undoes the parent's placement: under an unrotated parent at x 10 with scale 2, world x
        // 14 becomes local x 2.
        AssignLocalPosition(glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(value, 1.0F)));
    }
    // Under a parent scaled to nothing (one popping in) no local position reaches the value; keeping the
    // current one beats the infinities an inverse would give.
}

// Billboards and layout set the same world rotation every frame under parents that do not turn.
void Transform::SetRotation(const glm::quat& value) {
    // Compared with the value as it was passed in, before normalizing, so a repeated call costs no
    // quaternion work.
    if ((cached_ & kRotationSetCached) != 0U && SameBits(value, rotationSet_)) {
        return;
    }
    const glm::quat normalized = glm::normalize(value);
    // World is parent times local, so local is the parent's inverse times world: 120 degrees about
    // up under a parent turned 90 about up leaves 30.
    AssignLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * normalized)
                                : normalized);
    rotationSet_ = value;
    // Set after AssignLocalRotation, whose marking clears the bits. The parent's rotation was
    // cached by the call above, so a later change up there reaches this bit.
    cached_ |= kRotationSetCached;
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerDegreesToQuat(degrees));
}

glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}
glm::vec3 Transform::right() const {
    return rotation() * kRight;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0F));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0F));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    // Rotation alone: position and scale have no effect, so a direction keeps its length.
    return rotation() * local;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // Too short to give a direction; normalizing a zero vector would yield NaN, so the rotation
    // stays as it is.
    if (glm::length(direction) < 1e-6F) {
        return;
    }
    // The zero vector lookDirection_ starts with cannot match, as short directions have returned
    // above, so the first look is worked out.
    if (!SameBits(direction, lookDirection_) || !SameBits(worldUp, lookUp_)) {
        // quatLookAtLH looks along +Z, the engine's forward.
        lookRotation_ = glm::quatLookAtLH(glm::normalize(direction), worldUp);
        lookDirection_ = direction;
        lookUp_ = worldUp;
    }
    SetRotation(lookRotation_);
}

void Transform::DetachChild(Transform& child) {
    // Keeps the order of the remaining children, and does nothing when the child is not in the
    // list.
    children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Refuses a parent from this transform's own subtree, which would close a loop and leave the
    // upward walks without an end.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this))) {
        return;
    }
    // Read before the links change, since all three are worked out through the old parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) {
        parent_->DetachChild(*this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    // Must precede SetRotation below: the rotation it remembers was solved under the old parent,
    // and for an equal world rotation it would return early with the old local value.
    MarkWorldDirty();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0F);
        // World scale 2 under a parent scale of 4 gives 0.5, and under -4 gives -0.5. On an axis
        // where the parent is 0, the floor avoids dividing by zero and the sign makes the result
        // 0.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-9F)) * glm::sign(parentScale);
        MarkWorldDirty();
    }
    // Runs once the new link is in place, as activity depends on the parent; moving under an
    // inactive one deactivates this object.
    owner_.UpdateActiveInHierarchy();
}

Transform* Transform::Find(std::string_view path) {
    Transform* current = this;
    // "Arm/Hand" steps to the child "Arm", then to its child "Hand"; an empty path gives this
    // transform. The first child with a matching name is followed, without going back to try a
    // namesake.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const auto it = std::find_if(current->children_.begin(), current->children_.end(),
                                     [&](const Transform* child) { return child->owner_.name() == segment; });
        if (it == current->children_.end()) {
            return nullptr;
        }
        current = *it;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

int Transform::GetSiblingIndex() const {
    // Roots have no sibling list here, so they report 0.
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    // Taken out first, so the index means the final place: in A, B, C, moving A to 2 gives B, C,
    // A. Larger values are clamped to the end and negative ones to the front.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* current = this; current; current = current->parent_) {
        if (current == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    // A transform without a parent is its own root.
    Transform* current = this;
    while (current->parent_) {
        current = current->parent_;
    }
    return *current;
}

} // namespace engine
