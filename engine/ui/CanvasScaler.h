#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

struct ScreenMetrics;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sizes the elements of a screen-space canvas for the screen at hand: either a constant factor, or the
// ratio of the screen to a reference resolution. In MatchWidthOrHeight mode the factor blends the width
// ratio (match 0) and the height ratio (match 1) on a logarithmic scale; Expand takes the smaller ratio
// (the whole reference rectangle stays visible), Shrink the larger. Changed settings take effect at the
// canvas's next layout (Canvas::UpdateLayout, a raycast, a screen change).
class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0F;
    glm::vec2 referenceResolution{800.0F, 600.0F};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0F;

    float ScaleFactorFor(const ScreenMetrics& screen) const;

private:
    // The last blend of ratios: layout asks for the factor many times a frame, and it seldom changes.
    struct Blend {
        float widthRatio = 0.0F;
        float heightRatio = 0.0F;
        float match = -1.0F;
        float factor = 1.0F;
    };
    mutable Blend lastBlend_;
};

} // namespace engine
