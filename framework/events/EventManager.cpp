/*
 * Delivers named events to listeners, with a static overload for each payload type. Start and
 * trigger calls get the bus from instance(), which may have to search for it or build it, while
 * stop calls read the stored reference and do nothing when it yields no bus. Each overload picks
 * the registry for its payload and hands over to a shared template that looks up the name and
 * adds, removes or invokes.
 */
#include "framework/events/EventManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace VelmoraGame::EventSystem {
namespace {

template <class Event>
void CreateIfMissing(std::unique_ptr<EventManager::Registry<Event>>& registry) {
    // The pointer comes in by reference so that the new registry lands in the member itself. The
    // check lets Init() run again on a bus that already has registries.
    if (!registry) {
        registry = std::make_unique<EventManager::Registry<Event>>();
    }
}

template <class Event, class Listener>
void AddTo(EventManager::Registry<Event>& registry, std::string_view eventName, const Listener& listener) {
    // FindOrAdd copies a new name into its entry, so the caller's view only has to stay valid
    // during this call. No check for an already added listener is made here.
    registry.FindOrAdd(eventName).Add(listener);
}

template <class Event, class Listener>
void RemoveFrom(EventManager::Registry<Event>* registry, std::string_view eventName,
                const Listener& listener) {
    if (!registry) {
        return;
    }
    // Find leaves the registry as it is, so an unknown name adds no entry. When its last listener
    // goes, the event stays under its name and a later StartListening reuses it.
    if (Event* event = registry->Find(eventName)) {
        event->Remove(listener);
    }
}

template <class Event, class... Payload>
void Raise(EventManager::Registry<Event>* registry, std::string_view eventName, Payload&&... payload) {
    if (!registry) {
        return;
    }
    // A name without an entry is skipped silently. The event pointer stays good while a listener
    // adds new names, because the registry then moves only the pointers to its entries, not the
    // entries.
    if (Event* event = registry->Find(eventName)) {
        // The callers pass named variables, so Payload deduces to an lvalue reference and
        // forwarding makes no copy of the value.
        event->Invoke(std::forward<Payload>(payload)...);
    }
}

} // namespace

EventManager* EventManager::FindOrCreate() {
    engine::World& world = engine::World::Current();
    // False leaves inactive objects out of the search, where SingletonComponent passes true to
    // include them; a bus on an inactive object does not count here.
    eventManager = world.FindObjectOfType<EventManager>(false);
    if (!eventManager) {
        engine::SceneObject& object = world.CreateObject("EventManager");
        eventManager = object.AddComponent<EventManager>();
        // Only a bus created here is marked to outlive scene loads; one found in a scene is left
        // as it was set up.
        world.DontDestroyOnLoad(object);
        engine::Log::Info("Created new EventManager.");
    }
    EventManager* bus = eventManager.Get();
    // Needed for a found bus as much as for a new one, because StartListening dereferences the
    // registries without a null check.
    bus->Init();
    return bus;
}

void EventManager::Init() {
    CreateIfMissing(eventDictionary);
    CreateIfMissing(eventIntDictionary);
    CreateIfMissing(eventFloatDictionary);
    CreateIfMissing(eventStringDictionary);
    CreateIfMissing(eventColorDictionary);
    CreateIfMissing(eventLeaderboardDictionary);
    CreateIfMissing(eventTransformDictionary);
    CreateIfMissing(eventSceneObjectDictionary);
}

void EventManager::StartListening(std::string_view eventName, const engine::Listener<>& listener) {
    AddTo(*instance()->eventDictionary, eventName, listener);
}
void EventManager::StartListening(std::string_view eventName, const engine::Listener<int>& listener) {
    AddTo(*instance()->eventIntDictionary, eventName, listener);
}
void EventManager::StartListening(std::string_view eventName, const engine::Listener<float>& listener) {
    AddTo(*instance()->eventFloatDictionary, eventName, listener);
}
void EventManager::StartListening(std::string_view eventName,
                                  const engine::Listener<const std::string&>& listener) {
    AddTo(*instance()->eventStringDictionary, eventName, listener);
}
void EventManager::StartListening(std::string_view eventName,
                                  const engine::Listener<engine::Color>& listener) {
    AddTo(*instance()->eventColorDictionary, eventName, listener);
}
void EventManager::StartListening(std::string_view eventName,
                                  const engine::Listener<const engine::LeaderboardRecord&>& listener) {
    AddTo(*instance()->eventLeaderboardDictionary, eventName, listener);
}
void EventManager::StartListening(std::string_view eventName,
                                  const engine::Listener<engine::Transform&>& listener) {
    AddTo(*instance()->eventTransformDictionary, eventName, listener);
}
void EventManager::StartListening(std::string_view eventName,
                                  const engine::Listener<engine::SceneObject&>& listener) {
    AddTo(*instance()->eventSceneObjectDictionary, eventName, listener);
}

void EventManager::StopListening(std::string_view eventName, const engine::Listener<>& listener) {
    // Reading the reference instead of calling instance() means that a listener unsubscribing
    // during teardown does not bring a new bus into the world.
    if (EventManager* bus = eventManager.Get()) {
        RemoveFrom(bus->eventDictionary.get(), eventName, listener);
    }
}
void EventManager::StopListening(std::string_view eventName, const engine::Listener<int>& listener) {
    if (EventManager* bus = eventManager.Get()) {
        RemoveFrom(bus->eventIntDictionary.get(), eventName, listener);
    }
}
void EventManager::StopListening(std::string_view eventName, const engine::Listener<float>& listener) {
    if (EventManager* bus = eventManager.Get()) {
        RemoveFrom(bus->eventFloatDictionary.get(), eventName, listener);
    }
}
void EventManager::StopListening(std::string_view eventName,
                                 const engine::Listener<const std::string&>& listener) {
    if (EventManager* bus = eventManager.Get()) {
        RemoveFrom(bus->eventStringDictionary.get(), eventName, listener);
    }
}
void EventManager::StopListening(std::string_view eventName,
                                 const engine::Listener<engine::Color>& listener) {
    if (EventManager* bus = eventManager.Get()) {
        RemoveFrom(bus->eventColorDictionary.get(), eventName, listener);
    }
}
void EventManager::StopListening(std::string_view eventName,
                                 const engine::Listener<const engine::LeaderboardRecord&>& listener) {
    if (EventManager* bus = eventManager.Get()) {
        RemoveFrom(bus->eventLeaderboardDictionary.get(), eventName, listener);
    }
}
void EventManager::StopListening(std::string_view eventName,
                                 const engine::Listener<engine::Transform&>& listener) {
    if (EventManager* bus = eventManager.Get()) {
        RemoveFrom(bus->eventTransformDictionary.get(), eventName, listener);
    }
}
void EventManager::StopListening(std::string_view eventName,
                                 const engine::Listener<engine::SceneObject&>& listener) {
    if (EventManager* bus = eventManager.Get()) {
        RemoveFrom(bus->eventSceneObjectDictionary.get(), eventName, listener);
    }
}

// Raising an event can create the bus, as subscribing can; the new registries hold no names yet,
// so the lookup finds nothing to invoke.
void EventManager::TriggerEvent(std::string_view eventName) {
    Raise(instance()->eventDictionary.get(), eventName);
}
void EventManager::TriggerEvent(std::string_view eventName, int value) {
    Raise(instance()->eventIntDictionary.get(), eventName, value);
}
void EventManager::TriggerEvent(std::string_view eventName, float value) {
    Raise(instance()->eventFloatDictionary.get(), eventName, value);
}
void EventManager::TriggerEvent(std::string_view eventName, const std::string& value) {
    Raise(instance()->eventStringDictionary.get(), eventName, value);
}
void EventManager::TriggerEvent(std::string_view eventName, engine::Color value) {
    Raise(instance()->eventColorDictionary.get(), eventName, value);
}
void EventManager::TriggerEvent(std::string_view eventName, const engine::LeaderboardRecord& value) {
    Raise(instance()->eventLeaderboardDictionary.get(), eventName, value);
}
void EventManager::TriggerEvent(std::string_view eventName, engine::Transform& value) {
    Raise(instance()->eventTransformDictionary.get(), eventName, value);
}
// Listeners get the caller's own object, so changes they make to it are still there when this
// returns.
void EventManager::TriggerEvent(std::string_view eventName, engine::SceneObject& value) {
    Raise(instance()->eventSceneObjectDictionary.get(), eventName, value);
}

} // namespace VelmoraGame::EventSystem
