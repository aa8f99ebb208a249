/*
 * Builds the speed ramps that start or halt a follower. One template makes the tween and takes the
 * function that sets the switch as a parameter, so the two public functions differ only in which
 * flag they pass. The callbacks hold a Ref and test it, so a follower destroyed during the ramp is
 * not touched.
 */
#include "airside/traffic/SpeedRamp.h"

#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"

namespace {

template <void (*Switch)(engine::SplineFollower&, bool)>
engine::SequenceHandle Ramp(engine::SplineFollower& follower, float target, float duration, bool enb) {
    const engine::Ref<engine::SplineFollower> ramped(follower);
    const engine::TweenHandle ramp = engine::Tween::To(follower, &engine::SplineFollower::speed,
                                                       &engine::SplineFollower::SetSpeed, target, duration)
                                         .OnStart([ramped, enb] {
                                             // Going on needs the switch on before the speed
                                             // rises; a halt changes nothing yet, so the follower
                                             // can still roll out.
                                             if (enb && ramped) {
                                                 Switch(*ramped, true);
                                             }
                                         })
                                         .OnComplete([ramped, enb] {
                                             if (ramped) {
                                                 // For a halt from 10 to 0, the switch goes off only
                                                 // here, once the ramp has ended.
                                                 Switch(*ramped, enb);
                                             }
                                         });
    return engine::Tween::Sequence().Append(ramp);
}

void SetFollowFlag(engine::SplineFollower& follower, bool on) {
    follower.SetFollow(on);
}

void SetEnabledFlag(engine::SplineFollower& follower, bool on) {
    follower.SetEnabled(on);
}

} // namespace

engine::SequenceHandle RampFollowFlag(engine::SplineFollower& follower, float target, float duration,
                                      bool enb) {
    return Ramp<&SetFollowFlag>(follower, target, duration, enb);
}

engine::SequenceHandle RampEnabledFlag(engine::SplineFollower& follower, float target, float duration,
                                       bool enb) {
    return Ramp<&SetEnabledFlag>(follower, target, duration, enb);
}
