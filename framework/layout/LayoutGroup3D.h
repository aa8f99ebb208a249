/*
 * Holds the settings and the element list that the layout styles share; changing a field moves
 * nothing until RebuildLayout runs.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

// The values double as vector indexes, and the third axis is worked out from their sum, so keep
// them at 0, 1 and 2.
enum class LayoutAxis3D { X = 0, Y = 1, Z = 2 };
enum class LayoutAxis2D { X = 0, Y = 1 };
enum class LayoutStyle { Linear = 0, Grid = 1, Euclidean = 2, Radial = 3 };

// Lays out the children of one common size as a row, a grid, a three-axis grid or an arc.
class LayoutGroup3D : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> LayoutElements;
    glm::vec3 ElementDimensions{1.0F, 1.0F, 1.0F};
    float Spacing = 0.0F;
    LayoutStyle Style = LayoutStyle::Linear;
    // Elements per row in the grid styles; at 0, the default, those styles place nothing.
    int GridConstraintCount = 0;
    // Rows per layer, used by the Euclidean style only.
    int SecondaryConstraintCount = 0;
    float MaxArcAngle = 0.0F;
    float Radius = 0.0F;
    float StartAngleOffset = 0.0F;
    bool AlignToRadius = false;
    LayoutAxis3D LayoutAxis = LayoutAxis3D::X;
    LayoutAxis3D SecondaryLayoutAxis = LayoutAxis3D::X;
    LayoutAxis2D GridLayoutAxis = LayoutAxis2D::X;
    // Filled by RecordRotations, in element order.
    std::vector<glm::quat> ElementRotations;
    glm::vec3 StartPositionOffset{0.0F};
    glm::vec3 SecondaryPositionOffset{0.0F};
    glm::vec3 ElementDefaultRotation{0.0F};
    float SpiralFactor = 0.0F;
    bool alignToCenter = false;

    void RebuildLayout();
    // Forgets the elements but leaves them where they stand.
    void Clear() { LayoutElements.clear(); }
    void RecordRotations();
    void RestoreRotations();

private:
    std::vector<engine::Transform*> CollectedTransforms() const;
    void LinearLayout();
    void GridLayout();
    void EuclideanLayout();
    void RadialLayout();
};
