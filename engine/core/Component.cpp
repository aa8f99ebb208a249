/*
 * Passes a component's requests on to its owner, and through the owner's world to the lifecycle,
 * the routines and the invokes. Routines are started, and invokes cancelled, under the component's
 * id. The owner is used unchecked, so it must be set before any of these calls.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/InvokeScheduler.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::world() const {
    return owner_->world();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    // The flag changes before the lifecycle hears of it, because the handler reads it to choose
    // between enabling and disabling.
    enabled_ = value;
    world().lifecycle().OnComponentEnabledChanged(*this);
}

// Without a registered type the cast simply runs on this component.
void* Component::CastTo(const std::type_info& target, void* (*cast)(Component&)) {
    return type_ ? type_->CastComponent(*this, target, cast) : cast(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy();
}

// A refused start returns a default handle and drops the routine.
RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy() || IsDestroyRequested()) {
        Log::Warning("Routine not started: '" + owner_->name() + "' is inactive.");
        return {};
    }
    return world().routines().Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    world().routines().StopAll(Id());
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
    // A repeat time of 0 means a single call, which is why InvokeRepeating refuses it.
    world().invokes().Schedule(*this, operation, delaySeconds, 0.0F);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    if (repeatSeconds <= 0.0F) {
        Log::Warning("InvokeRepeating of '" + std::string(operation) + "' needs a positive repeat time.");
        return;
    }
    world().invokes().Schedule(*this, operation, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(std::string_view operation) {
    world().invokes().Cancel(Id(), operation);
}

void Component::CancelInvoke() {
    world().invokes().CancelAll(Id());
}

bool Component::IsInvoking(std::string_view operation) const {
    return owner_->world().invokes().IsInvoking(Id(), operation);
}

} // namespace engine
