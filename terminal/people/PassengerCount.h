/*
 * Shows a count such as "3/10" and scales its object between 0 and 1.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Text;
}

// The small boarded/expected counter over a boarding aircraft.
class PassengerCount : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.1F;

    engine::Ref<engine::Text> pendingPassengerCountText;
    // Kept so that ScaleTo can kill it before starting another.
    engine::TweenHandle showTween;

    void UpdatePassengerCount(int current, int max);
    void Show();
    void Hide();

private:
    void ScaleTo(float scale);
};
