/*
 * Stores bool parameters in a plain list and finds them by name with a linear search, which suits
 * the handful a character has. Setting an unknown name adds it, while reading one gives false and
 * adds nothing. The reflection entries for this component and for WalkBob are registered here too.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/WalkBob.h"
#include "engine/reflect/Registration.h"

#include <algorithm>

namespace engine {

// Self is deduced as const or not, so one body serves both the setter and the readers. The pointer
// is good only until the list grows.
template <class Self>
auto* Animator::Find(Self& self, std::string_view name) {
    const auto found = std::find_if(self.parameters.begin(), self.parameters.end(),
                                    [name](const AnimatorBool& parameter) { return parameter.name == name; });
    return found == self.parameters.end() ? nullptr : &*found;
}

void Animator::Awake() {
    parameters.reserve(parameters.size() + kParametersReserved);
}

void Animator::SetBool(std::string_view name, bool value) {
    AnimatorBool* parameter = Find(*this, name);
    if (!parameter) {
        parameters.push_back({{}, std::string(name), false});
        // Taken after the append, which may have moved the list's storage.
        parameter = &parameters.back();
    }
    parameter->value = value;
}

bool Animator::GetBool(std::string name) const {
    const AnimatorBool* parameter = Find(*this, name);
    return parameter && parameter->value;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(*this, name) != nullptr;
}

void RegisterAnimTypes(TypeRegistry& registry) {
    registry.Struct<AnimatorBool>("AnimatorBool")
        .Field("name", &AnimatorBool::name)
        .Field("value", &AnimatorBool::value);
    registry.Component<Animator>("Animator")
        .Field("parameters", &Animator::parameters)
        .Operation("SetBool", &Animator::SetBool)
        .Operation("GetBool", &Animator::GetBool);
    registry.Component<WalkBob>("WalkBob")
        .Field("animator", &WalkBob::animator)
        .Field("parameter", &WalkBob::parameter)
        .Field("stepsPerSecond", &WalkBob::stepsPerSecond)
        .Field("bobHeight", &WalkBob::bobHeight)
        .Field("rollDegrees", &WalkBob::rollDegrees);
}

} // namespace engine
