#pragma once

#include "engine/core/Culture.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/FrameTimings.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/RunCounters.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetDatabase;
class InvokeScheduler;
class PreferenceStore;
class RoutineScheduler;
class SaveDatabase;
class SaveSlotStore;
class SaveSystem;
class TypeRegistry;

struct WorldSettings {
    std::filesystem::path contentDir;
    // Where the save database lives; empty keeps it in memory (tests).
    std::filesystem::path saveDir;
    std::uint64_t seed = 1;
    float fixedDeltaTime = 0.02F;
    float maximumDeltaTime = 1.0F / 3.0F;
    // Real seconds between autosaves; zero or less turns autosave off.
    float autosaveIntervalSeconds = 30.0F;
    Culture culture;
};

// The running game: scenes and their objects, the frame loop, clocks, random numbers, assets and the
// save database. One world exists at a time; handles and singletons resolve against it.
class World {
public:
    World(const TypeRegistry& types, WorldSettings settings);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();
    static World* TryCurrent();

    const WorldSettings& settings() const { return settings_; }
    const TypeRegistry& types() const { return types_; }
    ObjectRegistry& objects() { return objects_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    RunCounters& counters() { return counters_; }
    const RunCounters& counters() const { return counters_; }
    // An independent generator of its own for one purpose, seeded from the world's seed and the name.
    Random& RandomStream(std::string_view name);
    const Culture& culture() const { return culture_; }
    void SetCulture(Culture culture) { culture_ = culture; }
    RoutineScheduler& routines() { return *routines_; }
    InvokeScheduler& invokes() { return *invokes_; }
    AssetDatabase& assets() { return *assets_; }
    SaveDatabase& database() { return *database_; }
    PreferenceStore& preferences() { return *preferences_; }
    SaveSlotStore& slots() { return *slots_; }
    SaveSystem& saves() { return *saves_; }
    const FrameTimings& timings() const { return timings_; }

    // A new root object in the active scene.
    SceneObject& CreateObject(std::string name);
    void Destroy(Object& object, float delaySeconds = 0.0F);
    // Copies the object and its children with their registered fields; references inside the copy
    // point into the copy. Runs the copy's creation hooks when it is active.
    SceneObject& Instantiate(SceneObject& original, Transform* parent = nullptr);
    // Builds a template of content/templates; nothing (and a logged error) for an unknown name.
    SceneObject* InstantiateTemplate(std::string_view templateName, Transform* parent = nullptr);
    // How many copies and templates were instantiated so far, so that measurements can tell frames
    // that spawned from frames that did not.
    std::size_t SpawnCount() const { return spawnCount_; }
    // Moves a root object into the scene that survives scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    // Scenes were loaded or objects with components moved between them: what every type query remembers
    // is out of date.
    void NoteComponentsChanged() {
        ++componentsGeneration_;
        ++queriesGeneration_;
    }
    // One component was attached, or is leaving the loaded scenes: only the type queries it answers are
    // out of date.
    void NoteComponentChanged(Component& component);
    // An object entered a loaded scene, or is leaving it.
    void NoteObjectEntered(const SceneObject& object);
    void NoteObjectLeaving(const SceneObject& object);
    // Changes whenever a component is attached or removed, or an object enters or leaves a scene.
    std::uint64_t componentsGeneration() const { return componentsGeneration_; }
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    // An active object by name, or by a path of names from a root.
    SceneObject* Find(std::string_view nameOrPath) const;

    // One frame, advancing real time by realDeltaSeconds.
    void Step(double realDeltaSeconds);
    void AddSystem(std::unique_ptr<FrameSystem> system);
    template <class T>
    T* GetSystem() const;

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Writes every saveable component and the preferences in one transaction.
    void SaveNow();

private:
    friend class SceneManager;
    void NotifySceneLoaded(Scene& scene);
    void RunFixedSteps();
    void AutosaveIfDue();
    void DestroyEverything();

    WorldSettings settings_;
    const TypeRegistry& types_;
    ObjectRegistry objects_;
    Lifecycle lifecycle_;
    Time time_;
    Random random_;
    RunCounters counters_;
    std::map<std::string, Random, std::less<>> randomStreams_;
    Culture culture_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<AssetDatabase> assets_;
    std::unique_ptr<SaveDatabase> database_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<SaveSlotStore> slots_;
    std::unique_ptr<SaveSystem> saves_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    // What each asked-for system type resolved to, none included; systems are asked for many times a
    // frame and a cast per system is dear.
    struct SystemLookup {
        const std::type_info* type;
        FrameSystem* system;
    };
    mutable std::vector<SystemLookup> systemLookups_;
    // Every component of the loaded scenes that is a T, in scene order, for each asked-for T, as of a
    // generation: the cast behind each is dear, and the sets change far less often than they are asked
    // for. Activity and enabled state are read at each query.
    struct TypedComponent {
        Component* component;
        void* typed;
    };
    struct TypeQuery {
        const std::type_info* type;
        bool (*answers)(Component&);
        std::uint64_t generation;
        bool stale;
        std::vector<TypedComponent> found;
    };
    template <class T>
    const std::vector<TypedComponent>& ComponentsOfType() const;
    mutable std::vector<TypeQuery> typeQueries_;
    // For each C++ type of component met, the type queries (by index) that it answers, as far as the
    // queries have been checked; the answer depends on the types alone.
    struct AnsweredQueries {
        std::size_t checked = 0;
        std::vector<std::size_t> queries;
    };
    std::unordered_map<const std::type_info*, AnsweredQueries> answeredQueries_;
    std::uint64_t componentsGeneration_ = 1;
    std::uint64_t queriesGeneration_ = 1;
    FrameTimings timings_;
    double lastAutosave_ = 0.0;
    std::size_t spawnCount_ = 0;
    bool quitRequested_ = false;
    bool firstSceneLoaded_ = false;
};

template <class T>
const std::vector<World::TypedComponent>& World::ComponentsOfType() const {
    const std::type_info* type = &typeid(T);
    TypeQuery* query = nullptr;
    for (TypeQuery& known : typeQueries_) {
        if (known.type == type) {
            query = &known;
            break;
        }
    }
    if (!query) {
        const auto answers = [](Component& component) { return ComponentCast<T>(component) != nullptr; };
        query = &typeQueries_.emplace_back(TypeQuery{type, answers, 0, true, {}});
    }
    if (query->stale || query->generation != queriesGeneration_) {
        query->found.clear();
        scenes_.ForEachLoadedScene([&](const Scene& scene) {
            for (const auto& object : scene.objects()) {
                if (!object) {
                    continue;
                }
                for (const auto& component : object->components()) {
                    if (T* typed = ComponentCast<T>(*component)) {
                        query->found.push_back({component.get(), typed});
                    }
                }
            }
        });
        query->generation = queriesGeneration_;
        query->stale = false;
    }
    return query->found;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    // The first component that is a T on each object, as SceneObject::GetComponent finds it.
    const SceneObject* lastObject = nullptr;
    for (const TypedComponent& entry : ComponentsOfType<T>()) {
        if (entry.component->IsDestroyRequested()) {
            continue;
        }
        const SceneObject* object = &entry.component->sceneObject();
        if (object == lastObject) {
            continue;
        }
        lastObject = object;
        if (!includeInactive && (!object->activeInHierarchy() || !entry.component->enabled())) {
            continue;
        }
        return static_cast<T*>(entry.typed);
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const TypedComponent& entry : ComponentsOfType<T>()) {
        if (entry.component->IsDestroyRequested()) {
            continue;
        }
        if (includeInactive ||
            (entry.component->sceneObject().activeInHierarchy() && entry.component->enabled())) {
            found.push_back(static_cast<T*>(entry.typed));
        }
    }
    return found;
}

template <class T>
T* World::GetSystem() const {
    const std::type_info* type = &typeid(T);
    for (const SystemLookup& lookup : systemLookups_) {
        if (lookup.type == type) {
            return static_cast<T*>(lookup.system);
        }
    }
    T* found = nullptr;
    for (const auto& system : systems_) {
        if (auto* typed = dynamic_cast<T*>(system.get())) {
            found = typed;
            break;
        }
    }
    systemLookups_.push_back({type, found});
    return found;
}

} // namespace engine
