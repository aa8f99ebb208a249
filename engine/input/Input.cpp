/*
 * Forwards each query to the current world's InputSystem, looked up anew on every call so that no
 * pointer outlives a change of world.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

bool Input::GetKey(Key key) {
    const InputSystem* input = InputSystem::TryCurrent();
    return input && input->GetKey(key);
}

bool Input::GetKeyDown(Key key) {
    const InputSystem* input = InputSystem::TryCurrent();
    return input && input->GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
    const InputSystem* input = InputSystem::TryCurrent();
    return input && input->GetKeyUp(key);
}

float Input::GetAxis(std::string_view name) {
    // Not const, unlike in the key queries, because looking up an unknown axis records its name in
    // the system.
    InputSystem* input = InputSystem::TryCurrent();
    return input ? input->GetAxis(name) : 0.0F;
}

float Input::GetAxisRaw(std::string_view name) {
    InputSystem* input = InputSystem::TryCurrent();
    return input ? input->GetAxisRaw(name) : 0.0F;
}

glm::vec2 Input::mousePosition() {
    const InputSystem* input = InputSystem::TryCurrent();
    return input ? input->mousePosition() : glm::vec2(0.0F);
}

} // namespace engine
