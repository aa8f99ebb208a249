#pragma once

#include "engine/core/Color.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Slider;

// Tween shortcuts for the widgets. Each animates one property from its value when the tween starts to
// the given end, and dies silently with the widget or its scene object.

TweenHandle FadeTo(CanvasGroup& group, float alpha, float duration);
// Through SetValue: the slider clamps each step and raises onValueChanged when the value changes.
TweenHandle ValueTo(Slider& slider, float value, float duration);
// An image's or a text label's colour.
TweenHandle ColorTo(Graphic& graphic, const Color& color, float duration);
TweenHandle FillAmountTo(Image& image, float fillAmount, float duration);

} // namespace engine
