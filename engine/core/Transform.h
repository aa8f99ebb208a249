#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. Rotations are quaternions;
// Euler angles (degrees) go through EulerDegreesToQuat.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& value);
    void SetLocalRotation(const glm::quat& value);
    void SetLocalScale(const glm::vec3& value);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void SetPosition(const glm::vec3& value);
    void SetRotation(const glm::quat& value);
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    glm::mat4 LocalToWorldMatrix() const;
    // Advances each time the world matrix is worked out again after this transform, one above it or
    // its place in the hierarchy changed: what is derived from the matrix holds while it stays.
    std::uint64_t worldVersion() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0F, 1.0F, 0.0F});

    Transform* parent() const { return parent_; }
    // Keeps the world position and rotation unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    Transform* Find(std::string_view path);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

private:
    friend class SceneObject;
    friend class Lifecycle;
    void DetachChild(Transform& child);
    void AssignLocalPosition(const glm::vec3& value);
    void AssignLocalRotation(const glm::quat& value);
    // The cached world values of this transform and of every descendant no longer hold.
    void MarkWorldDirty();

    // Which world values are cached. A transform with nothing cached has descendants with nothing
    // cached (each value is worked out from its parent's), so marking stops there.
    enum CachedValue : std::uint8_t {
        kMatrixCached = 1U,
        kInverseCached = 2U,
        kRotationCached = 4U,
        kScaleCached = 8U,
        // The world rotation last set still gives the local rotation held.
        kRotationSetCached = 16U,
    };

    SceneObject& owner_;
    glm::vec3 localPosition_{0.0F};
    glm::quat localRotation_{1.0F, 0.0F, 0.0F, 0.0F};
    glm::vec3 localScale_{1.0F};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Computed on demand.
    mutable glm::mat4 localToWorld_{1.0F};
    mutable glm::mat4 worldToLocal_{1.0F};
    mutable glm::quat rotation_{1.0F, 0.0F, 0.0F, 0.0F};
    mutable glm::vec3 lossyScale_{1.0F};
    mutable std::uint8_t cached_ = 0;
    glm::quat rotationSet_{1.0F, 0.0F, 0.0F, 0.0F};
    // The last look: a direction and up give the same rotation every time.
    glm::vec3 lookDirection_{0.0F};
    glm::vec3 lookUp_{0.0F};
    glm::quat lookRotation_{1.0F, 0.0F, 0.0F, 0.0F};
    mutable std::uint64_t worldVersion_ = 0;
};

} // namespace engine
