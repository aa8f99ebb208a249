/*
 * Delivers a trigger's operation to its receiver and can explain beforehand why that would not
 * work. Fire passes the passer's id by message to the whole receiver when no component type is
 * named, otherwise to the one component of that type. Problem follows the same two routes without
 * calling anything, so a change to how Fire picks its target needs a matching change there.
 */
#include "engine/spline/SplineTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routines/Messages.h"

namespace engine {
namespace {

bool AnyComponentHas(const SceneObject& object, std::string_view operation) {
    for (const auto& component : object.components()) {
        // A component may report no type, so that is tested before the lookup.
        if (component->Type() && component->Type()->FindOperation(operation)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Does not look at enabled or direction; FiresWhenMoving answers that, so the caller asks it
// first.
void SplineTrigger::Fire(const SceneObject& passer) const {
    SceneObject* target = receiver.Get();
    if (!target) {
        Log::Warning("Spline trigger '" + name + "' (" + operation + ") has no receiver.");
        return;
    }
    const Value argument = passer.Id();
    if (component.empty()) {
        if (SendMessage(*target, operation, argument) == 0) {
            Log::Warning("Spline trigger '" + name + "': no component of '" + target->name() + "' answers '" +
                         operation + "'.");
        }
        return;
    }
    const TypeInfo* type = target->world().types().Find(component);
    // An unknown type name and a receiver without that component both end as null here and share
    // one warning; Problem tells them apart.
    Component* answering = type ? target->GetComponent(*type) : nullptr;
    if (!answering) {
        Log::Warning("Spline trigger '" + name + "': '" + target->name() + "' has no " + component + ".");
        return;
    }
    CallOperation(*answering, operation, argument);
}

std::string SplineTrigger::Problem() const {
    const SceneObject* target = receiver.Get();
    if (!target) {
        return "has no receiver";
    }
    if (operation.empty()) {
        return "names no operation";
    }
    if (component.empty()) {
        return AnyComponentHas(*target, operation)
                   ? std::string()
                   : "calls '" + operation + "', which no component of '" + target->name() + "' has";
    }
    const TypeInfo* type = target->world().types().Find(component);
    if (!type) {
        return "names the unknown component type '" + component + "'";
    }
    if (!type->FindOperation(operation)) {
        return "calls '" + operation + "', which is not an operation of " + component;
    }
    return target->GetComponent(*type) ? std::string() : "'" + target->name() + "' has no " + component;
}

} // namespace engine
