#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <string>

namespace engine {
class Image;
class Slider;
} // namespace engine

// The world-space bar over anything that is being served: shows and hides itself with a scale
// animation and fills its slider at once or over time. Derived bars decide when to do which, and
// subscribe to their sources in the enable hook.
class ProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Slider> slider;
    // At most one show/hide and one fill run at a time; a new one kills the running one of its kind.
    engine::TweenHandle activateTween;
    engine::TweenHandle sliderTween;

    virtual void Activate();
    void Deactivate();
    void RenderSliderAnimation(float duration, float target, bool reset);
    void RenderSlider(float target);
    void SetSprite(std::string sprite);

protected:
    void OnEnable() override {}
    void OnDisable() override {}
};
