/*
 * Describes the vehicle animations and the decorative effects to the type registry, so that scene
 * data can attach them by name, tune their fields and run their operations. Two small hierarchies
 * are registered base first: VehicleAnimations before its aircraft and car versions, and
 * BounceEffect before BounceMove. The lists mostly hold authored settings, while tween handles and
 * remembered rest poses stay in C++ as running state.
 */
#include "airside/effects/EffectsTypes.h"

#include "airside/effects/AircraftAnimations.h"
#include "airside/effects/AntennaDish.h"
#include "airside/effects/Axes.h"
#include "airside/effects/BounceEffect.h"
#include "airside/effects/BounceManager.h"
#include "airside/effects/BounceMove.h"
#include "airside/effects/CarAnimations.h"
#include "airside/effects/CarBodyTilt.h"
#include "airside/effects/HeadingSmoother.h"
#include "airside/effects/LandingGear.h"
#include "airside/effects/Propeller.h"
#include "airside/effects/RandomSkin.h"
#include "airside/effects/Rotator.h"
#include "airside/effects/ScaleBounce.h"
#include "airside/effects/ShakeLoop.h"
#include "airside/effects/Sway.h"
#include "airside/effects/UpDownAnimation.h"
#include "airside/effects/VehicleAnimations.h"
#include "airside/effects/VehicleIdentification.h"
#include "airside/vehicles/Vehicle.h"
#include "engine/reflect/Registration.h"

void RegisterEffectsTypes(engine::TypeRegistry& registry) {
    // These operations are virtual members, so a call through the registered pointer reaches the
    // override of the actual object. DestroyVehicle also runs from OnDestroy, so it can be called
    // a second time after an explicit call.
    registry.Component<VehicleAnimations>("VehicleAnimations")
        .Field("vehicle", &VehicleAnimations::vehicle)
        .Field("isPunchAnimTweening", &VehicleAnimations::isPunchAnimTweening)
        .Field("initialScale", &VehicleAnimations::initialScale)
        .Operation("Pop", &VehicleAnimations::Pop)
        .Operation("ClickAnimation", &VehicleAnimations::ClickAnimation)
        .Operation("ApproachFinalDestinationAnimation", &VehicleAnimations::ApproachFinalDestinationAnimation)
        .Operation("DestroyVehicle", &VehicleAnimations::DestroyVehicle);
    // propeller and landingGears are collected by Initialize half a second after the first frame,
    // since the model's parts appear only after the vehicle does.
    registry.Component<AircraftAnimations>("AircraftAnimations")
        .Base<VehicleAnimations>()
        .Field("propeller", &AircraftAnimations::propeller)
        .Field("sway", &AircraftAnimations::sway)
        .Field("landingGears", &AircraftAnimations::landingGears)
        .Field("isInitialized", &AircraftAnimations::isInitialized)
        .Operation("Initialize", &AircraftAnimations::Initialize)
        .Operation("SetFlyAnimationActive", &AircraftAnimations::SetFlyAnimationActive)
        .Operation("SetFlyAnimationDeactive", &AircraftAnimations::SetFlyAnimationDeactive)
        .Operation("LandAnimation", &AircraftAnimations::LandAnimation)
        .Operation("OpenLandingGears", &AircraftAnimations::OpenLandingGears)
        .Operation("CloseLandingGears", &AircraftAnimations::CloseLandingGears);
    // Adds no fields of its own; the vehicle it animates comes from the base entry.
    registry.Component<CarAnimations>("CarAnimations").Base<VehicleAnimations>();
    // Rotate takes the seconds for one full turn, not a speed: 0.2 gives 360 / 0.2 = 1800 degrees
    // per second. SlowRotate only sets isRotating and leaves the spin unchanged.
    registry.Component<Propeller>("Propeller")
        .Field("isRotating", &Propeller::isRotating)
        .Operation("Rotate", &Propeller::Rotate)
        .Operation("StartRotate", &Propeller::StartRotate)
        .Operation("StopRotate", &Propeller::StopRotate)
        .Operation("SlowRotate", &Propeller::SlowRotate)
        .Operation("KillAllTweens", &Propeller::KillAllTweens);
    // Out is zero rotation, so a leg whose targetRotation stays at its default of zero has the
    // same pose open and closed.
    registry.Component<LandingGear>("LandingGear")
        .Field("targetRotation", &LandingGear::targetRotation)
        .Field("duration", &LandingGear::duration)
        .Operation("CloseLandingGear", &LandingGear::CloseLandingGear)
        .Operation("OpenLandingGear", &LandingGear::OpenLandingGear);
    // At the default 30 degrees per second a full turn takes 12 seconds.
    registry.Component<Rotator>("Rotator")
        .Field("speed", &Rotator::speed)
        .Field("clockwise", &Rotator::clockwise)
        .Field("dir", &Rotator::dir);
    // Sway declares no start-up hook, so the rocking begins only when StartSway is called.
    registry.Component<Sway>("Sway")
        .Field("swayAngle", &Sway::swayAngle)
        .Field("swayDuration", &Sway::swayDuration)
        .Operation("StartSway", &Sway::StartSway)
        .Operation("StopSway", &Sway::StopSway);
    // The rate is a cap: at the default 240 degrees per second, a half turn takes at least 180 /
    // 240 = 0.75 seconds.
    registry.Component<HeadingSmoother>("HeadingSmoother")
        .Field("degreesPerSecond", &HeadingSmoother::degreesPerSecond);
    // Only the tuning values are listed. The last position and velocity, the angles and their
    // smoothing speeds are carried from one physics step to the next and are not registered.
    registry.Component<CarBodyTilt>("CarBodyTilt")
        .Field("carTransform", &CarBodyTilt::carTransform)
        .Field("tiltAmount_Front", &CarBodyTilt::tiltAmount_Front)
        .Field("tiltAmount_Side", &CarBodyTilt::tiltAmount_Side)
        .Field("damping", &CarBodyTilt::damping);
    // ShowOneOf is static and takes its own list, so it stays a C++ helper and is not an
    // operation.
    registry.Component<RandomSkin>("RandomSkin").Field("skins", &RandomSkin::skins);
    registry.Component<VehicleIdentification>("VehicleIdentification");
    // With the defaults, a rest scale of 2 rises to 2.2 in 0.0875 seconds and returns in 0.1.
    // Initialize has to capture the rest state before a bounce can return to it.
    registry.Component<BounceEffect>("BounceEffect")
        .Field("bounceMultiplier", &BounceEffect::bounceMultiplier)
        .Field("bounceDurationUp", &BounceEffect::bounceDurationUp)
        .Field("bounceDurationDown", &BounceEffect::bounceDurationDown)
        .Operation("Initialize", &BounceEffect::Initialize)
        .Operation("PlayBounceEffect", &BounceEffect::PlayBounceEffect);
    // Both bounce operations are virtual, so the base's pointers run the position versions here.
    registry.Component<BounceMove>("BounceMove").Base<BounceEffect>();
    registry.Component<BounceManager>("BounceManager")
        .Field("bounceEffects", &BounceManager::bounceEffects)
        .Operation("AddBounceObject", &BounceManager::AddBounceObject)
        .Operation("BounceAll", &BounceManager::BounceAll);
    // Listed ahead of UpDownAnimation, whose axes field has this type.
    registry.Enum<Axes>("Axes", {{"x", Axes::x}, {"y", Axes::y}, {"z", Axes::z}});
    // AnimationAgain is also what OnEnable runs, so showing the object starts the bobbing without
    // an authored call.
    registry.Component<UpDownAnimation>("UpDownAnimation")
        .Field("timeAnimation", &UpDownAnimation::timeAnimation)
        .Field("curve", &UpDownAnimation::curve)
        .Field("valuePositionY", &UpDownAnimation::valuePositionY)
        .Field("axes", &UpDownAnimation::axes)
        .Operation("AnimationAgain", &UpDownAnimation::AnimationAgain);
    registry.Component<ShakeLoop>("ShakeLoop")
        .Field("distance", &ShakeLoop::distance)
        .Field("duration", &ShakeLoop::duration);
    registry.Component<ScaleBounce>("ScaleBounce")
        .Field("duration", &ScaleBounce::duration)
        .Field("strength", &ScaleBounce::strength);
    // The sweep time is a constant, so only the angles can be tuned.
    registry.Component<AntennaDish>("AntennaDish").Field("angleRange", &AntennaDish::angleRange);
}
