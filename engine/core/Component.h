#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/StepHook.h"
#include "engine/reflect/Value.h"
#include "engine/routines/Routine.h"

#include <array>
#include <cstdint>

#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class TypeInfo;
class World;

// Behaviour attached to a scene object. The engine calls the hooks below in this order: Awake when the
// object is first active, OnEnable, Start before the first Update, then FixedUpdate / Update /
// LateUpdate every step while enabled and active, OnDisable, and OnDestroy at the end of the frame in
// which Destroy was requested.
class Component : public Object {
public:
    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo* Type() const { return type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // This component as the C++ type target, as cast (a dynamic_cast to it) answers; once per registered
    // type and target.
    void* CastTo(const std::type_info& target, void* (*cast)(Component&));

    // Timed routines run until they finish, are stopped, or the object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls a registered operation of this component by name, later, in game time.
    void Invoke(std::string_view operation, float delaySeconds);
    void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-step hooks note when their empty default runs, so that the frame stops calling them.
    virtual void Update() { MarkHookUnused(StepHook::Update); }
    virtual void LateUpdate() { MarkHookUnused(StepHook::LateUpdate); }
    virtual void FixedUpdate() { MarkHookUnused(StepHook::FixedUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Lifecycle;

    void MarkHookUnused(StepHook hook) { unusedHooks_ |= StepHookBit(hook); }
    bool HookUnused(StepHook hook) const { return (unusedHooks_ & StepHookBit(hook)) != 0; }

    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    std::uint8_t unusedHooks_ = 0;
    // Where the component stands in each per-step hook's list while enabled.
    std::array<std::uint32_t, kStepHookCount> hookIndex_{};
};

} // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

// The component as a T, or nothing, as dynamic_cast answers.
template <class T>
T* ComponentCast(Component& component) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Component, Plain>) {
        if (&typeid(component) == &typeid(Plain)) {
            return static_cast<Plain*>(&component);
        }
        if constexpr (std::is_final_v<Plain>) {
            return nullptr;
        }
    }
    return static_cast<Plain*>(component.CastTo(
        typeid(Plain), [](Component& held) -> void* { return dynamic_cast<Plain*>(&held); }));
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

} // namespace engine
