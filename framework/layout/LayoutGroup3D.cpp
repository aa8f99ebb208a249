/*
 * Gathers a transform's children into LayoutElements and places them by one of four styles.
 * RebuildLayout refreshes the list, then hands over to the style's method, which reads the list
 * back through CollectedTransforms. StartPositionOffset is added in every style, but the rest
 * differs: the linear style skips inactive children, the grid style leaves rotations alone, and
 * the radial style turns elements only when AlignToRadius is set. RecordRotations and
 * RestoreRotations use the same list and pair rotations with elements by position, so the order
 * must not change between the two calls.
 */
#include "framework/layout/LayoutGroup3D.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"

#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace {

// Relies on the enum values 0, 1 and 2 being the component indexes of a glm vector.
glm::length_t Index(LayoutAxis3D axis) {
    return static_cast<glm::length_t>(axis);
}

} // namespace

void LayoutGroup3D::RebuildLayout() {
    // Emptied first, so that a repeated rebuild doesn't list a child twice. Inactive children are
    // collected too; leaving them out is up to the style.
    LayoutElements.clear();
    for (engine::Transform* child : transform().children()) {
        LayoutElements.emplace_back(&child->Owner());
    }
    switch (Style) {
    case LayoutStyle::Linear:
        LinearLayout();
        break;
    case LayoutStyle::Grid:
        GridLayout();
        break;
    case LayoutStyle::Euclidean:
        EuclideanLayout();
        break;
    case LayoutStyle::Radial:
        RadialLayout();
        break;
    }
}

// Drops references whose object is gone, so the result can be shorter than LayoutElements and its
// indexes need not match that list.
std::vector<engine::Transform*> LayoutGroup3D::CollectedTransforms() const {
    std::vector<engine::Transform*> transforms;
    for (const auto& element : LayoutElements) {
        if (engine::SceneObject* object = element.Get()) {
            transforms.push_back(&object->transform());
        }
    }
    return transforms;
}

void LayoutGroup3D::LinearLayout() {
    // Filtering before counting means an inactive child takes no slot and leaves no gap; after a
    // child is switched on or off, the row closes up only at the next rebuild.
    std::vector<engine::Transform*> active;
    for (engine::Transform* element : CollectedTransforms()) {
        if (element->Owner().activeInHierarchy()) {
            active.push_back(element);
        }
    }
    const auto axis = Index(LayoutAxis);
    const float count = static_cast<float>(active.size());
    // Centring shifts the slots so that they are symmetric about 0. Four elements get -1.5, -0.5,
    // 0.5 and 1.5; with size 1 and Spacing 0.5 they land at -2.25, -0.75, 0.75 and 2.25. Without
    // centring the slots are 0, 1, 2 and 3.
    for (std::size_t i = 0; i < active.size(); ++i) {
        const float slot =
            alignToCenter ? static_cast<float>(i) - (count - 1.0F) / 2.0F : static_cast<float>(i);
        glm::vec3 position{0.0F};
        position[axis] = slot * (ElementDimensions[axis] + Spacing);
        active[i]->SetLocalRotation(engine::EulerDegreesToQuat(ElementDefaultRotation));
        active[i]->SetLocalPosition(position + StartPositionOffset);
    }
}

void LayoutGroup3D::GridLayout() {
    const std::vector<engine::Transform*> elements = CollectedTransforms();
    // Zero would divide by zero below, and a negative count would turn into a huge unsigned one.
    if (GridConstraintCount <= 0) {
        return;
    }
    const auto columns = static_cast<std::size_t>(GridConstraintCount);
    // Rounds up, so a part-filled last row still counts: 7 elements in 3 columns give (7 + 2) / 3
    // = 3 rows.
    const std::size_t rows = (elements.size() + columns - 1) / columns;
    for (std::size_t row = 0, next = 0; row < rows; ++row) {
        // next runs on across the rows and ends the last row early when the elements run out.
        for (std::size_t column = 0; column < columns && next < elements.size(); ++column, ++next) {
            const float along = static_cast<float>(column);
            const float across = static_cast<float>(row);
            glm::vec3 position{0.0F};
            // The grid lies in the y-z plane. X steps the columns along z and stacks the rows
            // along y; Y swaps the two.
            if (GridLayoutAxis == LayoutAxis2D::X) {
                position.z = (ElementDimensions.z + Spacing) * along;
                position.y = (ElementDimensions.y + Spacing) * across;
            } else {
                position.y = (ElementDimensions.y + Spacing) * along;
                position.z = (ElementDimensions.z + Spacing) * across;
            }
            elements[next]->SetLocalPosition(position + StartPositionOffset);
        }
    }
}

void LayoutGroup3D::EuclideanLayout() {
    const std::vector<engine::Transform*> elements = CollectedTransforms();
    // Elements in one full layer, such as 3 columns by 2 rows = 6. Fourteen elements then need (14
    // + 5) / 6 = 3 layers, the last holding two.
    const int perLayer = GridConstraintCount * SecondaryConstraintCount;
    if (perLayer <= 0) {
        return;
    }
    const auto primary = Index(LayoutAxis);
    const auto secondary = Index(SecondaryLayoutAxis);
    // The tertiary axis is the one neither names; with both the same there is none.
    const bool hasTertiary = primary != secondary;
    // The three axis indexes add up to 3, so subtracting two different ones leaves the third: X
    // (0) and Z (2) give 1, which is Y.
    const auto tertiary = static_cast<glm::length_t>(3 - primary - secondary);
    const int layers = (static_cast<int>(elements.size()) + perLayer - 1) / perLayer;
    std::size_t next = 0;
    for (int layer = 0; layer < layers; ++layer) {
        for (int row = 0; row < SecondaryConstraintCount; ++row) {
            for (int column = 0; column < GridConstraintCount && next < elements.size(); ++column, ++next) {
                glm::vec3 position{0.0F};
                position[primary] = (ElementDimensions[primary] + Spacing) * static_cast<float>(column);
                position[secondary] = (ElementDimensions[secondary] + Spacing) * static_cast<float>(row);
                if (hasTertiary) {
                    position[tertiary] = (ElementDimensions[tertiary] + Spacing) * static_cast<float>(layer);
                }
                elements[next]->SetLocalRotation(engine::EulerDegreesToQuat(ElementDefaultRotation));
                // SecondaryPositionOffset grows with the row, slanting the grid: row 0 gets none
                // of it, row 2 twice the amount, and it starts again at 0 in each layer.
                elements[next]->SetLocalPosition(position + StartPositionOffset +
                                                 SecondaryPositionOffset * static_cast<float>(row));
            }
        }
    }
}

void LayoutGroup3D::RadialLayout() {
    const std::vector<engine::Transform*> elements = CollectedTransforms();
    if (elements.empty()) {
        return;
    }
    const float count = static_cast<float>(elements.size());
    // The radius grows by this much per element, so the last one falls one step short of the full
    // SpiralFactor: with 4 elements and a factor of 2 the radii gain 0, 0.5, 1 and 1.5.
    const float spiralStep = SpiralFactor / count;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const float index = static_cast<float>(i);
        // The arc includes both of its ends: 5 elements over 180 degrees stand at 0, 45, 90, 135
        // and 180, plus StartAngleOffset. A single element takes the start, since count - 1 would
        // make it 0 / 0.
        const float radius = Radius + index * spiralStep;
        const float degrees =
            (elements.size() == 1 ? 0.0F : index / (count - 1.0F) * MaxArcAngle) + StartAngleOffset;
        const float angle = glm::radians(degrees);
        const glm::vec3 outward{radius * std::cos(angle), radius * std::sin(angle), 0.0F};
        elements[i]->SetLocalPosition(outward + StartPositionOffset);
        // A vector of almost no length has no direction to normalize, so an element at the centre
        // keeps its rotation.
        if (AlignToRadius && glm::length(outward) > 1e-6F) {
            // Taken into world space and normalized because glm::rotation expects unit vectors; it
            // turns the element's up direction to point away from the centre.
            const glm::vec3 worldOutward = glm::normalize(transform().TransformDirection(outward));
            elements[i]->SetRotation(glm::rotation(engine::kUp, worldOutward));
        }
    }
}

void LayoutGroup3D::RecordRotations() {
    ElementRotations.clear();
    for (const engine::Transform* element : CollectedTransforms()) {
        ElementRotations.push_back(element->localRotation());
    }
}

void LayoutGroup3D::RestoreRotations() {
    const std::vector<engine::Transform*> elements = CollectedTransforms();
    // Stops at the shorter list, so elements without a recorded rotation keep the one they have.
    for (std::size_t i = 0; i < elements.size() && i < ElementRotations.size(); ++i) {
        elements[i]->SetLocalRotation(ElementRotations[i]);
    }
}
