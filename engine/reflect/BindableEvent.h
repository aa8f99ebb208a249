#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/Value.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// One listener of a bindable event as authored in scene data: call this operation of this component
// type on the target object, with a constant argument or with the event's own.
struct PersistentCall {
    Ref<SceneObject> target;
    std::string componentType;
    std::string operation;
    Value argument;
    bool passEventArgument = false;
};

// Calls one authored listener; a missing target, component or operation is a warning, never a crash.
void InvokePersistentCall(const PersistentCall& call, const Value& eventArgument);

template <class T>
Value ToValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        return std::string(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<float>(value);
    } else {
        return Value{};
    }
}

// An event whose listeners come from scene data (persistent calls, run first) and from code.
template <class... Args>
class BindableEvent {
public:
    std::vector<PersistentCall> persistentCalls;

    void AddListener(Listener<Args...> listener) { runtime_.Add(std::move(listener)); }
    void RemoveListener(const Listener<Args...>& listener) { runtime_.Remove(listener); }
    void RemoveAllListeners() { runtime_.Clear(); }
    std::size_t PersistentCount() const { return persistentCalls.size(); }

    void Invoke(Args... args) {
        if (!persistentCalls.empty()) {
            const Value eventArgument = FirstAsValue(args...);
            for (std::size_t i = 0; i < persistentCalls.size(); ++i) {
                InvokePersistentCall(persistentCalls[i], eventArgument);
            }
        }
        runtime_.Invoke(args...);
    }

private:
    static Value FirstAsValue() { return Value{}; }
    template <class First, class... Rest>
    static Value FirstAsValue(const First& first, const Rest&...) {
        return ToValue(first);
    }

    Callback<Args...> runtime_;
};

} // namespace engine
