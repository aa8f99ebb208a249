/*
 * Clamps the fill amount on reading as well as writing, since UiTypeRegistration can reach the
 * field directly.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

float Image::fillAmount() const {
    return std::clamp(fillAmount_, 0.0F, 1.0F);
}

void Image::SetFillAmount(float value) {
    fillAmount_ = std::clamp(value, 0.0F, 1.0F);
}

} // namespace engine
