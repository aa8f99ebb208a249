#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

// Rocks its object about the local z axis, from -swayAngle to +swayAngle and back, forever.
class Sway : public engine::Component {
public:
    float swayAngle = 7.5F;
    float swayDuration = 2.0F;
    engine::TweenHandle swayTween;

    void StartSway();
    void StopSway();
};
