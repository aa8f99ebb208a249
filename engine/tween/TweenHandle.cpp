/*
 * Turns calls on tween and sequence handles into calls on the current TweenSystem, passing ids
 * rather than pointers. Queries go through Ask and give false or zero when no system is running;
 * changes go through WithSystem and then do nothing. A handle keeps no tween state of its own, so
 * answers are read afresh from the system. Settings return the handle even when nothing was
 * reached, so a chain of calls goes on.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace engine {
namespace {

// Runs the action on the running world's tween system; without one the handle has nothing to reach.
template <class Action>
void WithSystem(Action action) {
    // The system is looked up on every call, so a handle kept in a field holds no pointer that
    // could outlive it.
    if (TweenSystem* system = TweenSystem::TryCurrent()) {
        action(*system);
    }
}

// Reads one value from the system. Result is deduced from the fallback, so the fallback also sets
// the type the answer is converted to: 0.0F makes it a float, false a bool.
template <class Query, class Result>
Result Ask(Query query, Result fallback) {
    const TweenSystem* system = TweenSystem::TryCurrent();
    return system ? query(*system) : fallback;
}

} // namespace

template <class Derived>
bool TweenControls<Derived>::IsActive() const {
    return Ask([this](const TweenSystem& system) { return system.IsActive(id_); }, false);
}

template <class Derived>
bool TweenControls<Derived>::IsPlaying() const {
    return Ask([this](const TweenSystem& system) { return system.IsPlaying(id_); }, false);
}

template <class Derived>
bool TweenControls<Derived>::IsComplete() const {
    return Ask([this](const TweenSystem& system) { return system.IsComplete(id_); }, false);
}

template <class Derived>
float TweenControls<Derived>::Elapsed(bool includeLoops) const {
    // Capturing by reference is enough, because Ask runs the query before it returns.
    return Ask([&](const TweenSystem& system) { return system.Elapsed(id_, includeLoops); }, 0.0F);
}

template <class Derived>
float TweenControls<Derived>::Duration(bool includeLoops) const {
    return Ask([&](const TweenSystem& system) { return system.Duration(id_, includeLoops); }, 0.0F);
}

template <class Derived>
float TweenControls<Derived>::ElapsedPercentage(bool includeLoops) const {
    // Duration and Elapsed get the same includeLoops, so both cover the same span: 5 s into three
    // loops of 2 s is 5/6 over all loops and 1/2 within the current one.
    const float duration = Duration(includeLoops);
    if (duration <= 0.0F) {
        // Without a length there is no ratio to form, so the result is 1 once complete and 0
        // before. With no system running the duration is 0 too, and the result is 0.
        return IsComplete() ? 1.0F : 0.0F;
    }
    if (std::isinf(duration)) {
        // Dividing by infinity would give 0 for any finite time, so an endless tween reports its
        // progress through the current loop instead.
        return ElapsedPercentage(false);
    }
    return Elapsed(includeLoops) / duration;
}

template <class Derived>
int TweenControls<Derived>::CompletedLoops() const {
    return Ask([this](const TweenSystem& system) { return system.CompletedLoops(id_); }, 0);
}

template <class Derived>
void TweenControls<Derived>::Kill(bool complete) const {
    // Const, like the other controls, because the change happens in the system while the handle
    // keeps its id.
    WithSystem([&](TweenSystem& system) { system.Kill(id_, complete); });
}

template <class Derived>
void TweenControls<Derived>::Pause() const {
    WithSystem([this](TweenSystem& system) { system.Pause(id_); });
}

template <class Derived>
void TweenControls<Derived>::Play() const {
    WithSystem([this](TweenSystem& system) { system.Play(id_); });
}

template <class Derived>
void TweenControls<Derived>::TogglePause() const {
    // The state is read and changed within one action, so both act on the same system. Whatever is
    // not playing goes to Play, a complete tween as well as a paused one.
    WithSystem([this](TweenSystem& system) {
        if (system.IsPlaying(id_)) {
            system.Pause(id_);
        } else {
            system.Play(id_);
        }
    });
}

template <class Derived>
void TweenControls<Derived>::Restart(bool includeDelay) const {
    WithSystem([&](TweenSystem& system) { system.Restart(id_, includeDelay); });
}

template <class Derived>
void TweenControls<Derived>::Rewind() const {
    WithSystem([this](TweenSystem& system) { system.Rewind(id_); });
}

template <class Derived>
void TweenControls<Derived>::Complete(bool withCallbacks) const {
    WithSystem([&](TweenSystem& system) { system.Complete(id_, withCallbacks); });
}

template <class Derived>
Derived& TweenControls<Derived>::SetEase(Ease ease) {
    WithSystem([&](TweenSystem& system) { system.SetEase(id_, ease); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::SetDelay(float seconds) {
    WithSystem([&](TweenSystem& system) { system.SetDelay(id_, seconds); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::SetLoops(int count, LoopType type) {
    WithSystem([&](TweenSystem& system) { system.SetLoops(id_, count, type); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::SetUpdate(bool realTime) {
    WithSystem([&](TweenSystem& system) { system.SetRealTime(id_, realTime); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::SetLink(const Object& object) {
    // Just the object's id is handed over; the reference is not needed after the call.
    WithSystem([&](TweenSystem& system) { system.SetLink(id_, object.Id()); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::SetLink(const Transform& transform) {
    // The link follows the object that owns the transform, through the overload above.
    return SetLink(static_cast<const Object&>(transform.Owner()));
}

template <class Derived>
Derived& TweenControls<Derived>::SetTarget(const Object& object) {
    WithSystem([&](TweenSystem& system) { system.SetTarget(id_, object.Id()); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::SetRelative(bool relative) {
    WithSystem([&](TweenSystem& system) { system.SetRelative(id_, relative); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::SetAutoKill(bool autoKill) {
    WithSystem([&](TweenSystem& system) { system.SetAutoKill(id_, autoKill); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::SetTimeScale(float scale) {
    WithSystem([&](TweenSystem& system) { system.SetTimeScale(id_, scale); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::From(bool relative) {
    WithSystem([&](TweenSystem& system) { system.From(id_, relative); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::FromPacked(ValueKind kind, const glm::vec4& value) {
    // The header's From template packs its value into a vec4 and names the kind, so this one
    // function serves all value types.
    WithSystem([&](TweenSystem& system) { system.From(id_, kind, value); });
    return Self();
}

template <class Derived>
Derived& TweenControls<Derived>::SetCallback(TweenEvent event, TweenCallback&& callback) {
    // A named rvalue reference is an lvalue, so the move is needed to hand the callable on. It
    // happens inside the action: with no system running, the callback stays in the caller's
    // temporary and is dropped with it.
    WithSystem([&](TweenSystem& system) { system.SetCallback(id_, event, std::move(callback)); });
    return Self();
}

// The member templates are defined in this source, so both handle types must be instantiated here
// to link; the header's extern declarations point other sources to these instances.
template class TweenControls<TweenHandle>;
template class TweenControls<SequenceHandle>;

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // Both handles are reduced to ids. A SequenceHandle converts to a TweenHandle, so a sequence
    // can be passed as the tween as well.
    WithSystem([&](TweenSystem& system) { system.Append(Id(), tween.Id()); });
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    WithSystem([&](TweenSystem& system) { system.Join(Id(), tween.Id()); });
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
    WithSystem([&](TweenSystem& system) { system.Insert(Id(), atSeconds, tween.Id()); });
    return *this;
}

SequenceHandle& SequenceHandle::Prepend(const TweenHandle& tween) {
    WithSystem([&](TweenSystem& system) { system.Prepend(Id(), tween.Id()); });
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    WithSystem([&](TweenSystem& system) { system.AppendInterval(Id(), seconds); });
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    WithSystem([&](TweenSystem& system) { system.PrependInterval(Id(), seconds); });
    return *this;
}

// Common end of the header's three callback templates. The time matters for Insert alone; the
// other two pass 0.0F, which is not read.
SequenceHandle& SequenceHandle::AddCallback(CallbackPlace place, float atSeconds, TweenCallback&& callback) {
    WithSystem([&](TweenSystem& system) {
        switch (place) {
        case CallbackPlace::Append:
            // Just one case runs per call, so the callback is moved from at most once.
            system.AppendCallback(Id(), std::move(callback));
            break;
        case CallbackPlace::Insert:
            system.InsertCallback(Id(), atSeconds, std::move(callback));
            break;
        case CallbackPlace::Prepend:
            system.PrependCallback(Id(), std::move(callback));
            break;
        }
    });
    return *this;
}

} // namespace engine
