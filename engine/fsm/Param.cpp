/*
 * Links an action's parameter to the blackboard: a bound parameter resolves its variable by name,
 * then reads it through the cached index, directly or through a converter. BoundValue has to come
 * first, as ConvertedValue and WriteBack rely on the index_ and, for writes, the blackboard_ that
 * it stores. A read that fails logs a warning and returns null.
 */
#include "engine/fsm/Param.h"

#include "engine/core/Log.h"
#include "engine/fsm/ActionTask.h"
#include "engine/fsm/Blackboard.h"

#include <sstream>

namespace engine {

std::string ParamValueText(const Value& value) {
    std::ostringstream text;
    std::visit(
        [&text](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                text << "none";
            } else if constexpr (std::is_same_v<T, bool>) {
                text << (held ? "true" : "false");
            } else if constexpr (std::is_same_v<T, glm::vec2>) {
                text << "(" << held.x << ", " << held.y << ")";
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                text << "(" << held.x << ", " << held.y << ", " << held.z << ")";
            } else if constexpr (std::is_same_v<T, glm::vec4>) {
                text << "(" << held.x << ", " << held.y << ", " << held.z << ", " << held.w << ")";
            } else if constexpr (std::is_same_v<T, ObjectId>) {
                text << (held.IsNull() ? "none" : "object");
            } else {
                text << held;
            }
        },
        value);
    return text.str();
}

std::string ParamBase::Text() const {
    return isBound() ? "$" + variable_ : ConstantText();
}

const Value* ParamBase::BoundValue(const ParamSource& source) {
    blackboard_ = &source.blackboard;
    // A missing variable leaves index_ empty, so the name is looked up again on the next call and
    // a variable declared later is found.
    if (!index_) {
        index_ = source.blackboard.IndexOf(variable_);
    }
    if (!index_) {
        Warn(source, "the blackboard has no variable '" + variable_ + "'.");
        return nullptr;
    }
    return &source.blackboard.At(*index_).value;
}

const Value* ParamBase::ConvertedValue(const ParamSource& source, Value& scratch) {
    const Blackboard::Variable& variable = source.blackboard.At(*index_);
    // The lookup is repeated only when the converters or the variable's type have changed. A
    // failed lookup is remembered too, as an empty converter_.
    if (converterVersion_ != source.converters.version() || converterFrom_ != variable.type) {
        converter_ = source.converters.Find(variable.type, Type(source.types));
        converterFrom_ = variable.type;
        converterVersion_ = source.converters.version();
    }
    if (!converter_) {
        Warn(source, "variable '" + variable_ + "' (" + variable.type.Name() + ") does not convert to " +
                         Type(source.types).Name() + ".");
        return nullptr;
    }
    // The result points at the caller's scratch, so it lasts only as long as that does.
    scratch = converter_(variable.value);
    return &scratch;
}

void ParamBase::WriteBack(const Value& value) {
    if (blackboard_ && index_) {
        blackboard_->Set(*index_, value);
    }
}

void ParamBase::Warn(const ParamSource& source, const std::string& message) {
    // One flag serves both messages, so a parameter read each frame does not flood the log.
    if (warned_) {
        return;
    }
    warned_ = true;
    Log::Warning(source.action.Where() + ", parameter '" + name_ + "': " + message);
}

} // namespace engine
