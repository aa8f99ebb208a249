/*
 * Calls operations by name through the component's type information. SendMessage offers a call to
 * a whole object and passes silently over components without the operation, while the
 * CallOperation overloads address one component and log a missing one. Arguments that don't fit
 * are logged on every path and count as not called.
 */
#include "engine/routines/Messages.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
namespace {

// False means either no such operation, which is silent, or a misfit argument, which is logged.
// The callee needs somewhere to write its result, so a local value takes it when the caller passes
// null.
bool CallIfPresent(Component& component, std::string_view operation, const Value& argument, Value* result) {
    const TypeInfo* type = component.Type();
    const OperationInfo* info = type ? type->FindOperation(operation) : nullptr;
    if (!info) {
        return false;
    }
    Value ignored;
    if (!info->invoke(info->declaringType->FromRoot(&component), argument, result ? *result : ignored)) {
        Log::Warning("Call of " + type->Name() + "." + std::string(operation) +
                     ": the argument does not fit the parameter.");
        return false;
    }
    return true;
}

const OperationInfo* FindOrWarn(const Component& component, std::string_view operation) {
    const TypeInfo* type = component.Type();
    const OperationInfo* info = type ? type->FindOperation(operation) : nullptr;
    if (!info) {
        Log::Warning("'" + std::string(operation) + "' is not an operation of " +
                     (type ? type->Name() : std::string("an unregistered component")) + ".");
    }
    return info;
}

} // namespace

int SendMessage(SceneObject& object, std::string_view operation, const Value& argument) {
    int answered = 0;
    // By index: a handler may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (!component.IsDestroyRequested() && CallIfPresent(component, operation, argument, nullptr)) {
            ++answered;
        }
    }
    return answered;
}

bool CallOperation(Component& component, std::string_view operation, const Value& argument, Value* result) {
    // The lookup runs twice, but a missing operation is logged once, because the second call is
    // then skipped.
    return FindOrWarn(component, operation) && CallIfPresent(component, operation, argument, result);
}

bool CallOperation(Component& component, std::string_view operation, const Value& first, const Value& second,
                   Value* result) {
    const OperationInfo* info = FindOrWarn(component, operation);
    if (!info) {
        return false;
    }
    Value ignored;
    // An operation without a two-parameter form is treated like misfit arguments: a warning and
    // false.
    if (!info->invokeTwo || !info->invokeTwo(info->declaringType->FromRoot(&component), first, second,
                                             result ? *result : ignored)) {
        Log::Warning("Call of " + component.Type()->Name() + "." + std::string(operation) +
                     ": the arguments do not fit the parameters.");
        return false;
    }
    return true;
}

} // namespace engine
