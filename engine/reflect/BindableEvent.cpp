/*
 * Resolves an authored listener at the moment of the call, from target object through type name to
 * component, and logs a warning instead of calling when the target or component is missing.
 */
#include "engine/reflect/BindableEvent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routines/Messages.h"

namespace engine {

void InvokePersistentCall(const PersistentCall& call, const Value& eventArgument) {
    SceneObject* target = call.target.Get();
    if (!target) {
        Log::Warning("Event listener " + call.componentType + "." + call.operation + " has no target.");
        return;
    }
    // An unregistered type name and a component the object lacks both end as null and share one
    // warning.
    const TypeInfo* type = target->world().types().Find(call.componentType);
    Component* component = type ? target->GetComponent(*type) : nullptr;
    if (!component) {
        Log::Warning("Event listener: '" + target->name() + "' has no " + call.componentType + ".");
        return;
    }
    CallOperation(*component, call.operation, call.passEventArgument ? eventArgument : call.argument);
}

} // namespace engine
