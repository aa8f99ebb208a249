#pragma once

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box: its centre and half its size along each axis.
struct Bounds {
    glm::vec3 center{0.0F};
    glm::vec3 extents{0.0F};

    static Bounds MinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5F, (max - min) * 0.5F};
    }

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0F; }

    void Encapsulate(const Bounds& other) {
        *this = MinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    // The bounds of this box carried by the matrix (an affine transform).
    Bounds Transformed(const glm::mat4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace engine
