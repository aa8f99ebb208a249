/*
 * Declares an event bus whose subscribe, unsubscribe and raise calls are static, so callers need
 * no pointer to it. The type of the listener or value selects the overload and with it the
 * registry, so a listener hears only events raised with its own payload type. The bus component
 * owns the registries, and the listeners in them go when it is destroyed. The first subscription
 * or raised event is enough to set it up.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"
#include "engine/services/LeaderboardRecord.h"
#include "framework/events/EventRegistry.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
// Declarations are enough here, because the callbacks and overloads below only name these types as
// references.
class SceneObject;
class Transform;
} // namespace engine

namespace VelmoraGame::EventSystem {

using UnityEvent = engine::Callback<>;
using IntEvent = engine::Callback<int>;
using FloatEvent = engine::Callback<float>;
using StringEvent = engine::Callback<const std::string&>;
using ColorEvent = engine::Callback<engine::Color>;
using LeaderboardEvent = engine::Callback<const engine::LeaderboardRecord&>;
using TransformEvent = engine::Callback<engine::Transform&>;
using SceneObjectEvent = engine::Callback<engine::SceneObject&>;

// The game-wide publish/subscribe bus, keyed by event name. Each payload kind has its own registry,
// so one name without payload and the same name with a float payload are two events.
class EventManager : public engine::Component {
public:
    // Public so that the file-local helper templates in the source file can name the registry type
    // and deduce Event from it.
    template <class Event>
    using Registry = EventRegistry<Event>;

    // The registries are null until Init() has run on this component, so code that reaches a bus
    // other than through instance() must check them or call Init() first.
    std::unique_ptr<Registry<UnityEvent>> eventDictionary;
    std::unique_ptr<Registry<IntEvent>> eventIntDictionary;
    std::unique_ptr<Registry<FloatEvent>> eventFloatDictionary;
    std::unique_ptr<Registry<StringEvent>> eventStringDictionary;
    std::unique_ptr<Registry<ColorEvent>> eventColorDictionary;
    std::unique_ptr<Registry<LeaderboardEvent>> eventLeaderboardDictionary;
    std::unique_ptr<Registry<TransformEvent>> eventTransformDictionary;
    std::unique_ptr<Registry<SceneObjectEvent>> eventSceneObjectDictionary;

    // The bus, found in the loaded scenes or created (and kept across scene loads) on first use.
    static EventManager* instance() {
        // The usual path: once the reference resolves, there is no search and Init() is not run
        // again. That is enough because FindOrCreate() calls Init() before returning the bus.
        if (EventManager* existing = eventManager.Get()) {
            return existing;
        }
        return FindOrCreate();
    }
    // Creates the registries that do not exist yet; existing ones keep their listeners.
    void Init();

    // Stop listening with the same name and listener type as used here, since another type
    // searches a different registry and leaves this listener in place.
    static void StartListening(std::string_view eventName, const engine::Listener<>& listener);
    static void StartListening(std::string_view eventName, const engine::Listener<int>& listener);
    static void StartListening(std::string_view eventName, const engine::Listener<float>& listener);
    static void StartListening(std::string_view eventName,
                               const engine::Listener<const std::string&>& listener);
    static void StartListening(std::string_view eventName, const engine::Listener<engine::Color>& listener);
    static void StartListening(std::string_view eventName,
                               const engine::Listener<const engine::LeaderboardRecord&>& listener);
    static void StartListening(std::string_view eventName,
                               const engine::Listener<engine::Transform&>& listener);
    static void StartListening(std::string_view eventName,
                               const engine::Listener<engine::SceneObject&>& listener);

    // Never creates the bus.
    static void StopListening(std::string_view eventName, const engine::Listener<>& listener);
    static void StopListening(std::string_view eventName, const engine::Listener<int>& listener);
    static void StopListening(std::string_view eventName, const engine::Listener<float>& listener);
    static void StopListening(std::string_view eventName,
                              const engine::Listener<const std::string&>& listener);
    static void StopListening(std::string_view eventName, const engine::Listener<engine::Color>& listener);
    static void StopListening(std::string_view eventName,
                              const engine::Listener<const engine::LeaderboardRecord&>& listener);
    static void StopListening(std::string_view eventName,
                              const engine::Listener<engine::Transform&>& listener);
    static void StopListening(std::string_view eventName,
                              const engine::Listener<engine::SceneObject&>& listener);

    static void TriggerEvent(std::string_view eventName);
    // The argument's type alone picks the event: for one name, 5 reaches the int listeners and
    // 5.0F the float listeners.
    static void TriggerEvent(std::string_view eventName, int value);
    static void TriggerEvent(std::string_view eventName, float value);
    // A string literal becomes a temporary that lives until the call ends, so a listener that
    // needs the text later must copy it.
    static void TriggerEvent(std::string_view eventName, const std::string& value);
    static void TriggerEvent(std::string_view eventName, engine::Color value);
    static void TriggerEvent(std::string_view eventName, const engine::LeaderboardRecord& value);
    static void TriggerEvent(std::string_view eventName, engine::Transform& value);
    static void TriggerEvent(std::string_view eventName, engine::SceneObject& value);

private:
    static EventManager* FindOrCreate();

    // Shared by all the static calls and assigned only in FindOrCreate(). Being inline, it is one
    // variable however many source files include this header.
    inline static engine::Ref<EventManager> eventManager;
};

} // namespace VelmoraGame::EventSystem
