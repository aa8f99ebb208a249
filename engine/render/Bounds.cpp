#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // The new half-extent along each axis is the sum of the absolute projections of the old ones.
    const glm::vec3 newCenter(matrix * glm::vec4(center, 1.0F));
    glm::vec3 newExtents{0.0F};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            newExtents[row] += std::abs(matrix[column][row]) * extents[column];
        }
    }
    return {newCenter, newExtents};
}

} // namespace engine
