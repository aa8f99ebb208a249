/*
 * StartSway first puts the object at -swayAngle, because the tween starts from the present
 * rotation and its yoyo loop returns there. StopSway kills the loop and resets the rotation to
 * zero.
 */
#include "airside/effects/Sway.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void Sway::StartSway() {
    transform().SetLocalEulerAngles({0.0F, 0.0F, -swayAngle});
    swayTween = engine::Tween::LocalRotate(transform(), {0.0F, 0.0F, swayAngle}, swayDuration)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetLink(*this);
}

void Sway::StopSway() {
    swayTween.Kill();
    transform().SetLocalEulerAngles(glm::vec3(0.0F));
}
