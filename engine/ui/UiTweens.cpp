/*
 * Builds each tween from a getter, a setter, an end value and a duration, then links it to the
 * widget's scene object so that the tween does not outlive it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace engine {

// Alpha is assigned directly, without clamping here.
TweenHandle FadeTo(CanvasGroup& group, float alpha, float duration) {
    return Tween::To(
               group, &CanvasGroup::alpha, [](CanvasGroup& target, float value) { target.alpha = value; },
               alpha, duration)
        .SetLink(group.sceneObject());
}

TweenHandle ValueTo(Slider& slider, float value, float duration) {
    return Tween::To(slider, &Slider::value, &Slider::SetValue, value, duration)
        .SetLink(slider.sceneObject());
}

TweenHandle ColorTo(Graphic& graphic, const Color& color, float duration) {
    return Tween::To(
               graphic, &Graphic::color, [](Graphic& target, const Color& value) { target.color = value; },
               color, duration)
        .SetLink(graphic.sceneObject());
}

// Goes through SetFillAmount, as the backing field is not written from outside; ColorTo, in
// contrast, assigns a public member.
TweenHandle FillAmountTo(Image& image, float fillAmount, float duration) {
    return Tween::To(image, &Image::fillAmount, &Image::SetFillAmount, fillAmount, duration)
        .SetLink(image.sceneObject());
}

} // namespace engine
