/*
 * Turns a screen size into a canvas's scale factor, falling back to 1 for settings or screens that
 * give no usable ratio, and keeps the last blend with its inputs.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/MathUtil.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(const ScreenMetrics& screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return scaleFactor > 0.0F ? scaleFactor : 1.0F;
    }
    if (referenceResolution.x <= 0.0F || referenceResolution.y <= 0.0F || screen.width <= 0 ||
        screen.height <= 0) {
        return 1.0F;
    }
    const float widthRatio = static_cast<float>(screen.width) / referenceResolution.x;
    const float heightRatio = static_cast<float>(screen.height) / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
        return std::max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0F, 1.0F);
    Blend& blend = lastBlend_;
    // The clamped match cannot equal the initial -1, so the first call computes.
    if (!SameBits(blend.widthRatio, widthRatio) || !SameBits(blend.heightRatio, heightRatio) ||
        !SameBits(blend.match, match)) {
        // Averaging logarithms treats doubling and halving alike: ratios 4 and 1 at match 0.5 give
        // exponent 1 and factor 2, where a plain average gives 2.5.
        const float logWeighted = std::log2(widthRatio) * (1.0F - match) + std::log2(heightRatio) * match;
        blend = {widthRatio, heightRatio, match, std::exp2(logWeighted)};
    }
    return blend.factor;
}

} // namespace engine
