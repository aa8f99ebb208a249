#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {
class SplineFollower;
}

// A sequence of one speed tween from the follower's current speed to target over duration seconds.
// Going (enb) switches the follower on as the ramp starts; at the end it is left on or off as enb says.
// The two differ in what "on" is: the follow flag, or the follower component itself.
engine::SequenceHandle RampFollowFlag(engine::SplineFollower& follower, float target, float duration,
                                      bool enb);
engine::SequenceHandle RampEnabledFlag(engine::SplineFollower& follower, float target, float duration,
                                       bool enb);
