/*
 * Plays scale tweens on the body and ends the vehicle's life. The pop and the click punch write
 * the same scale, so each kills a running pop first. ApproachFinalDestinationAnimation shrinks the
 * body and on completion calls DestroyVehicle. The completion callbacks hold a Ref and check it,
 * so they do nothing once the component is gone.
 */
#include "airside/effects/VehicleAnimations.h"

#include "airside/vehicles/Vehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {

constexpr glm::vec3 kPopPunch{0.15F, 0.15F, 0.15F};
constexpr float kPopSeconds = 0.1F;
constexpr float kBackToDefaultSeconds = 0.05F;
constexpr glm::vec3 kClickPunch{0.0F, 0.25F, 0.0F};
constexpr float kClickSeconds = 0.2F;

} // namespace

void VehicleAnimations::Pop() {
    popTween.Kill();
    const engine::Ref<VehicleAnimations> self(*this);
    popTween = engine::Tween::PunchScale(transform(), kPopPunch, kPopSeconds, 1, 0.0F)
                   .OnComplete([self] {
                       if (VehicleAnimations* animations = self.Get()) {
                           // A punch returns to the scale it started from. If a pop was cut off at
                           // 1.1, the next one would end at 1.1, so this second tween brings the
                           // body to initialScale.
                           animations->backToDefaultTween =
                               engine::Tween::Scale(animations->transform(), animations->initialScale,
                                                    kBackToDefaultSeconds)
                                   .SetLink(*animations);
                       }
                   })
                   .SetLink(*this);
}

void VehicleAnimations::ClickAnimation() {
    if (isPunchAnimTweening) {
        return;
    }
    popTween.Kill();
    // Set before the tween starts and cleared only by its completion, so clicks in between cannot
    // stack punches.
    isPunchAnimTweening = true;
    const engine::Ref<VehicleAnimations> self(*this);
    engine::Tween::PunchScale(transform(), kClickPunch, kClickSeconds, 1, 0.0F)
        .OnComplete([self] {
            if (VehicleAnimations* animations = self.Get()) {
                animations->isPunchAnimTweening = false;
            }
        })
        .SetLink(*this);
}

void VehicleAnimations::ApproachFinalDestinationAnimation() {
    const engine::Ref<VehicleAnimations> self(*this);
    engine::Tween::Scale(transform(), 0.0F, kShrinkSeconds)
        .SetEase(engine::Ease::InQuart)
        .OnComplete([self] {
            if (VehicleAnimations* animations = self.Get()) {
                animations->DestroyVehicle();
            }
        })
        .SetLink(*this);
}

void VehicleAnimations::DestroyVehicle() {
    if (Vehicle* ending = vehicle.Get()) {
        // Destroys the vehicle's whole scene object, not just this body, after a short delay. An
        // empty vehicle reference makes this a no-op.
        world().Destroy(ending->sceneObject(), kDestroyDelaySeconds);
    }
}
