/*
 * Shows, hides and fills a slider through two separate tween handles, so a fill keeps running
 * while the bar scales in or out. Calls resolve their widget first and do nothing when it is gone.
 * The tweens are linked to this component.
 */
#include "airside/vehicles/ProgressBar.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

#include <utility>

namespace {

constexpr float kScaleSeconds = 0.4F;

} // namespace

void ProgressBar::Activate() {
    engine::Slider* bar = slider.Get();
    if (!bar) {
        return;
    }
    bar->sceneObject().SetActive(true);
    activateTween.Kill();
    activateTween = engine::Tween::Scale(bar->transform(), 1.0F, kScaleSeconds)
                        .SetEase(engine::Ease::OutBack)
                        .SetLink(*this);
}

void ProgressBar::Deactivate() {
    engine::Slider* bar = slider.Get();
    if (!bar) {
        return;
    }
    activateTween.Kill();
    const engine::Ref<engine::SceneObject> barObject(bar->sceneObject());
    // Switching the object off waits for the shrink to end, since an inactive bar would vanish at
    // once. The completion holds a Ref because the object may be gone by then.
    activateTween = engine::Tween::Scale(bar->transform(), 0.0F, kScaleSeconds)
                        .SetEase(engine::Ease::OutCirc)
                        .SetLink(*this)
                        .OnComplete([barObject] {
                            if (engine::SceneObject* object = barObject.Get()) {
                                object->SetActive(false);
                            }
                        });
}

void ProgressBar::RenderSliderAnimation(float duration, float target, bool reset) {
    engine::Slider* bar = slider.Get();
    if (!bar) {
        return;
    }
    if (reset) {
        // With reset the fill starts from empty; without it, from the value the slider already
        // shows.
        bar->SetValue(0.0F);
    }
    sliderTween.Kill();
    sliderTween = engine::ValueTo(*bar, target, duration).SetEase(engine::Ease::Linear).SetLink(*this);
}

void ProgressBar::RenderSlider(float target) {
    if (engine::Slider* bar = slider.Get()) {
        bar->SetValue(target);
    }
}

void ProgressBar::SetSprite(std::string sprite) {
    if (engine::Image* icon = iconImage.Get()) {
        icon->sprite = std::move(sprite);
    }
}
