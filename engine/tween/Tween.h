#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <type_traits>
#include <utility>

namespace engine {

class Transform;

// Game code's entry to the running world's tweens. Every call returns a handle to keep, chain settings
// on, or kill; without a world or tween system the handle is empty and nothing happens. Unless told
// otherwise a tween plays once, on game time, with the default curve (OutQuad), starting from the value
// its target has when it starts.
//
//   popTween = Tween::PunchScale(transform(), {0.15F, 0.15F, 0.15F}, 0.1F, 1, 0.0F)
//                  .OnComplete([this] { Tween::Scale(transform(), initialScale, 0.05F).SetLink(*this); })
//                  .SetLink(*this);
class Tween {
public:
    Tween() = delete;

    // Any value through a getter and a setter.
    template <TweenValue V, class Getter, class Setter>
    static TweenHandle To(Getter getter, Setter setter, const V& end, float duration);

    // A value of an object through its accessors (member functions, or callables taking T&). The tween
    // keeps a handle to the object, never a pointer, targets it and dies with it. A widget or material
    // shortcut is one line of this, e.g.
    //   Tween::To(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, 1.0F, 0.25F)
    template <TweenValue V, class T, class Getter, class Setter>
    requires std::is_base_of_v<Object, T>
    static TweenHandle To(T& object, Getter getter, Setter setter, const V& end, float duration);

    static TweenHandle Move(Transform& transform, const glm::vec3& position, float duration);
    static TweenHandle MoveX(Transform& transform, float x, float duration);
    static TweenHandle MoveY(Transform& transform, float y, float duration);
    static TweenHandle MoveZ(Transform& transform, float z, float duration);
    static TweenHandle LocalMove(Transform& transform, const glm::vec3& localPosition, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float x, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float y, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float z, float duration);

    // The local scale.
    static TweenHandle Scale(Transform& transform, const glm::vec3& scale, float duration);
    static TweenHandle Scale(Transform& transform, float uniformScale, float duration);
    static TweenHandle ScaleX(Transform& transform, float x, float duration);
    static TweenHandle ScaleY(Transform& transform, float y, float duration);
    static TweenHandle ScaleZ(Transform& transform, float z, float duration);

    // To Euler angles in degrees (world or local); see RotateMode.
    static TweenHandle Rotate(Transform& transform, const glm::vec3& degrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& transform, const glm::vec3& degrees, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle RotateQuaternion(Transform& transform, const glm::quat& rotation, float duration);
    static TweenHandle LocalRotateQuaternion(Transform& transform, const glm::quat& rotation, float duration);

    // Swings the local position, local scale or local rotation (degrees) out by punch and back, vibrato
    // swings per second, each back-swing elasticity (0..1) as far as the remaining strength; it ends on
    // the start value.
    static TweenHandle PunchPosition(Transform& transform, const glm::vec3& punch, float duration,
                                     int vibrato = 10, float elasticity = 1.0F);
    static TweenHandle PunchScale(Transform& transform, const glm::vec3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0F);
    static TweenHandle PunchRotation(Transform& transform, const glm::vec3& punch, float duration,
                                     int vibrato = 10, float elasticity = 1.0F);

    // Random swings of up to strength per axis, drawn from the world's seeded random numbers; they turn
    // about half a turn from one swing to the next, give or take randomness degrees. Ends on the start.
    static TweenHandle ShakePosition(Transform& transform, float duration, const glm::vec3& strength,
                                     int vibrato = 10, float randomness = 90.0F, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& transform, float duration, const glm::vec3& strength,
                                     int vibrato = 10, float randomness = 90.0F, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& transform, float duration, const glm::vec3& strength,
                                  int vibrato = 10, float randomness = 90.0F, bool fadeOut = true);

    // Hops to the end position in jumps arcs of jumpPower height above the straight line; lands exactly
    // on the end.
    static TweenHandle Jump(Transform& transform, const glm::vec3& position, float jumpPower, int jumps,
                            float duration);
    static TweenHandle LocalJump(Transform& transform, const glm::vec3& localPosition, float jumpPower,
                                 int jumps, float duration);

    // An empty timeline, linear, playing once; fill it in the same frame.
    static SequenceHandle Sequence();

    // Calls back after the delay, by default in real time (not scaled by the time scale). Link it to the
    // component the callback reaches into (SetLink), so the call is dropped if that goes first.
    template <class F>
    static TweenHandle DelayedCall(float seconds, F&& callback, bool realTime = true) {
        return MakeDelayedCall(seconds, TweenCallback(std::forward<F>(callback)), realTime);
    }

    // Over root tweens and sequences; each returns how many it reached.
    static int KillAll(bool complete = false);
    // Those whose target or link is this object (a transform counts as its scene object).
    static int Kill(const Object& targetOrLink, bool complete = false);
    static int Kill(const Transform& transform, bool complete = false);
    static bool IsTweening(const Object& targetOrLink);
    static bool IsTweening(const Transform& transform);
    static int PauseAll();
    static int PlayAll();
    static int ActiveCount();

private:
    static TweenHandle MakeValue(ValueKind kind, ValueGetter&& getter, ValueSetter&& setter,
                                 const glm::vec4& end, float duration);
    static TweenHandle MakeDelayedCall(float seconds, TweenCallback&& callback, bool realTime);
};

template <TweenValue V, class Getter, class Setter>
TweenHandle Tween::To(Getter getter, Setter setter, const V& end, float duration) {
    using Traits = TweenValueTraits<V>;
    return MakeValue(
        Traits::kKind,
        ValueGetter([get = std::move(getter)]() { return Traits::Pack(static_cast<V>(get())); }),
        ValueSetter([set = std::move(setter)](const glm::vec4& value) { set(Traits::Unpack(value)); }),
        Traits::Pack(end), duration);
}

template <TweenValue V, class T, class Getter, class Setter>
requires std::is_base_of_v<Object, T> TweenHandle Tween::To(T& object, Getter getter, Setter setter,
                                                            const V& end, float duration) {
    const Ref<T> ref(object);
    TweenHandle tween = To<V>(
        [ref, get = std::move(getter)]() -> V {
            T* target = ref.Get();
            return target ? static_cast<V>(std::invoke(get, *target)) : V{};
        },
        [ref, set = std::move(setter)](const V& value) {
            if (T* target = ref.Get()) {
                std::invoke(set, *target, value);
            }
        },
        end, duration);
    return tween.SetTarget(object);
}

} // namespace engine
