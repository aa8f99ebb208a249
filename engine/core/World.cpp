/*
 * Ties scenes, lifecycle, schedulers, frame systems and saving into one frame loop and one
 * globally reachable world. Step drives a frame in a fixed order: clock, starts, fixed steps,
 * updates, invokes and routines, animation, late updates, rendering, and finally destruction,
 * autosave and pending scene loads. Objects are built inside a Lifecycle::BuildScope and woken
 * once it has closed. Scene and component changes are reported through the Note methods, which
 * mark remembered type queries out of date so that the header's search templates rebuild them on
 * the next search.
 */
#include "engine/core/World.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/persist/SaveDatabase.h"
#include "engine/persist/SaveSlotStore.h"
#include "engine/persist/SaveSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routines/InvokeScheduler.h"
#include "engine/routines/RoutineScheduler.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

World* currentWorld = nullptr;

std::unique_ptr<SaveDatabase> OpenSaveDatabase(const WorldSettings& settings) {
    if (settings.saveDir.empty()) {
        return SaveDatabase::CreateInMemory();
    }
    return std::make_unique<SaveDatabase>(settings.saveDir / "velmora.db");
}

// Adds the time between its construction and the end of its scope to one phase. It adds rather
// than assigns because Step times FramePhase::Start in two separate blocks.
class PhaseTimer {
public:
    PhaseTimer(FrameTimings& timings, FramePhase phase)
        : timings_(timings), phase_(phase), start_(std::chrono::steady_clock::now()) {}
    ~PhaseTimer() {
        timings_[phase_] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    FrameTimings& timings_;
    FramePhase phase_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace

// Members initialize in the order the header declares them, so settings_ is filled before random_
// and culture_ read from it. The database is opened in the body ahead of the preference and slot
// stores, which are built on it.
World::World(const TypeRegistry& types, WorldSettings settings)
    : settings_(std::move(settings)), types_(types), lifecycle_(*this), random_(settings_.seed),
      culture_(settings_.culture), routines_(std::make_unique<RoutineScheduler>(*this)),
      invokes_(std::make_unique<InvokeScheduler>(*this)), assets_(std::make_unique<AssetDatabase>(types)),
      scenes_(*this) {
    if (currentWorld) {
        Log::Error("A second world was created while one is running; handles now resolve in the new one.");
    }
    currentWorld = this;
    detail::liveObjects = &objects_;
    time_.SetFixedDeltaTime(settings_.fixedDeltaTime);
    time_.SetMaximumDeltaTime(settings_.maximumDeltaTime);
    database_ = OpenSaveDatabase(settings_);
    preferences_ = std::make_unique<PreferenceStore>(*database_);
    slots_ = std::make_unique<SaveSlotStore>(*database_);
    saves_ = std::make_unique<SaveSystem>(*this);
    if (!settings_.contentDir.empty()) {
        assets_->LoadAssets(settings_.contentDir / "assets");
        assets_->LoadTemplates(settings_.contentDir / "templates");
    }
}

// Scenes go while the systems and the current-world pointer still exist, so teardown code can
// reach both. The global pointers are cleared only if they still belong to this world, because a
// world created later has replaced them with its own.
World::~World() {
    DestroyEverything();
    systemLookups_.clear();
    systems_.clear();
    if (currentWorld == this) {
        currentWorld = nullptr;
        detail::liveObjects = nullptr;
    }
}

// Scenes unload first, while routines() and invokes() still have a scheduler to return; after the
// resets those accessors would dereference null.
void World::DestroyEverything() {
    scenes_.UnloadAll();
    routines_.reset();
    invokes_.reset();
}

// Requires a living world. Code that may run before or after one must use TryCurrent and test for
// null.
World& World::Current() {
    return *currentWorld;
}

World* World::TryCurrent() {
    return currentWorld;
}

// The first request for a name seeds its generator; later requests return the same one, with its
// sequence already advanced. Map nodes do not move, so the returned reference stays valid as other
// streams are added.
Random& World::RandomStream(std::string_view name) {
    if (const auto it = randomStreams_.find(name); it != randomStreams_.end()) {
        return it->second;
    }
    const std::uint64_t nameHash = std::hash<std::string_view>{}(name);
    return randomStreams_.emplace(std::string(name), Random(settings_.seed ^ nameHash)).first->second;
}

SceneObject& World::CreateObject(std::string name) {
    Scene& scene = scenes_.activeScene();
    return scene.Adopt(std::make_unique<SceneObject>(*this, scene, std::move(name)));
}

// A positive delay counts on the time_ clock: 2.5 seconds requested at time 10 is due at 12.5.
// Zero or a negative delay is an immediate request.
void World::Destroy(Object& object, float delaySeconds) {
    if (delaySeconds > 0.0F) {
        lifecycle_.RequestDestroyAt(object, time_.time() + delaySeconds);
    } else {
        lifecycle_.RequestDestroy(object);
    }
}

SceneObject& World::Instantiate(SceneObject& original, Transform* parent) {
    ++spawnCount_;
    // The original is turned into a JSON tree first, and the copy is then built from that tree
    // like any authored object.
    const nlohmann::json tree = ObjectBuilder::WriteTree(original);
    SceneObject* copy = nullptr;
    {
        Lifecycle::BuildScope building(lifecycle_);
        ObjectBuilder builder(*this, "copy of '" + original.name() + "'");
        copy = builder.BuildTree(tree, scenes_.activeScene(), parent);
    }
    // Renamed before waking, so creation hooks already see the "(Clone)" name.
    copy->SetName(original.name() + "(Clone)");
    lifecycle_.WakeBuiltTree(*copy);
    return *copy;
}

SceneObject* World::InstantiateTemplate(std::string_view templateName, Transform* parent) {
    const nlohmann::json* tree = assets_->FindTemplate(templateName);
    if (!tree) {
        Log::Error("Unknown template '" + std::string(templateName) + "'.");
        return nullptr;
    }
    // Counted only after the lookup succeeds, so an unknown template name leaves SpawnCount
    // unchanged.
    ++spawnCount_;
    SceneObject* object = nullptr;
    {
        Lifecycle::BuildScope building(lifecycle_);
        ObjectBuilder builder(*this, assets_->TemplateSource(templateName));
        object = builder.BuildTree(*tree, scenes_.activeScene(), parent);
    }
    if (object) {
        lifecycle_.WakeBuiltTree(*object);
    }
    return object;
}

void World::DontDestroyOnLoad(SceneObject& object) {
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + object.name() + "' has a parent.");
        return;
    }
    Scene& from = object.scene();
    Scene& to = scenes_.persistentScene();
    if (&from == &to) {
        return;
    }
    std::vector<SceneObject*> tree{&object};
    // Collects the whole subtree, parents before children. The loop goes by index because
    // push_back may reallocate the vector while it is being walked.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (Transform* child : tree[i]->transform().children()) {
            tree.push_back(&child->Owner());
        }
    }
    for (SceneObject* member : tree) {
        to.Adopt(from.Release(*member));
    }
    from.CompactObjects();
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    scenes_.ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& object : scene.objects()) {
            // The test of found keeps the first match in scene order, as the walk itself carries
            // on through the remaining objects. Empty slots in the object list are skipped.
            if (!found && object && object->activeInHierarchy() && object->CompareTag(tag)) {
                found = object.get();
            }
        }
    });
    return found;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    scenes_.ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (object && object->activeInHierarchy() && object->CompareTag(tag)) {
                found.push_back(object.get());
            }
        }
    });
    return found;
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    SceneObject* found = nullptr;
    // One slash makes the whole text a path, so an object whose own name contains a slash is not
    // matched by plain name. An inactive path match counts as none, and the next scene is tried.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    scenes_.ForEachLoadedScene([&](const Scene& scene) {
        if (found) {
            return;
        }
        if (isPath) {
            SceneObject* candidate = scene.FindByPath(nameOrPath);
            found = candidate && candidate->activeInHierarchy() ? candidate : nullptr;
            return;
        }
        for (const auto& object : scene.objects()) {
            if (!found && object && object->activeInHierarchy() && object->name() == nameOrPath) {
                found = object.get();
            }
        }
    });
    return found;
}

void World::NoteComponentChanged(Component& component) {
    ++componentsGeneration_;
    AnsweredQueries& answered = answeredQueries_[&typeid(component)];
    // Tests only queries added since this component type was last seen: with checked at 3 and five
    // queries known, just 3 and 4 are asked. Stored indexes stay right because typeQueries_ only
    // grows at its end.
    for (; answered.checked < typeQueries_.size(); ++answered.checked) {
        if (typeQueries_[answered.checked].answers(component)) {
            answered.queries.push_back(answered.checked);
        }
    }
    for (const std::size_t index : answered.queries) {
        typeQueries_[index].stale = true;
    }
}

void World::NoteObjectEntered(const SceneObject& object) {
    // An object with components joins the type queries' lists in scene order, which a full search gives.
    if (object.components().empty()) {
        ++componentsGeneration_;
    } else {
        NoteComponentsChanged();
    }
}

// Raises componentsGeneration by one plus one per component, so a reader should compare it for
// change and not count with it.
void World::NoteObjectLeaving(const SceneObject& object) {
    ++componentsGeneration_;
    for (const auto& component : object.components()) {
        NoteComponentChanged(*component);
    }
}

void World::AddSystem(std::unique_ptr<FrameSystem> system) {
    systems_.push_back(std::move(system));
    // GetSystem also remembers that a type was not found, and such an answer may be wrong once a
    // system is added.
    systemLookups_.clear();
}

void World::NotifySceneLoaded(Scene& scene) {
    for (const auto& system : systems_) {
        system->SceneLoaded(*this, scene);
    }
    if (!firstSceneLoaded_) {
        // Set before the hooks run, so a scene load reported from inside a hook does not run them
        // again.
        firstSceneLoaded_ = true;
        for (const auto& hook : types_.afterFirstSceneLoad()) {
            hook();
        }
    }
    scenes_.sceneLoaded.Invoke(scene);
}

// A frame may hold no fixed step or several, as BeginFixedStep decides. In each step components
// run before systems, and EndFixedStep closes it before the next is asked for.
void World::RunFixedSteps() {
    while (time_.BeginFixedStep()) {
        lifecycle_.RunFixedUpdate();
        for (const auto& system : systems_) {
            system->FixedStep(*this);
        }
        time_.EndFixedStep();
    }
}

void World::Step(double realDeltaSeconds) {
    time_.BeginFrame(realDeltaSeconds);
    for (const auto& system : systems_) {
        system->BeginFrame(*this);
    }
    {
        PhaseTimer timer(timings_, FramePhase::Start);
        lifecycle_.RunStarts();
    }
    {
        PhaseTimer timer(timings_, FramePhase::Fixed);
        RunFixedSteps();
    }
    {
        // A second pass lets components that appeared during the fixed steps start before
        // RunUpdate.
        PhaseTimer timer(timings_, FramePhase::Start);
        lifecycle_.RunStarts();
    }
    {
        PhaseTimer timer(timings_, FramePhase::Update);
        lifecycle_.RunUpdate();
    }
    {
        PhaseTimer timer(timings_, FramePhase::Routines);
        invokes_->Run();
        routines_->Run();
    }
    {
        PhaseTimer timer(timings_, FramePhase::Animate);
        for (const auto& system : systems_) {
            system->Animate(*this);
        }
    }
    {
        PhaseTimer timer(timings_, FramePhase::LateUpdate);
        lifecycle_.RunLateUpdate();
    }
    {
        PhaseTimer timer(timings_, FramePhase::Render);
        for (const auto& system : systems_) {
            system->Render(*this);
        }
    }
    {
        PhaseTimer timer(timings_, FramePhase::EndOfFrame);
        // Destroy requests are handled before the autosave, and a pending scene load comes last,
        // so the save still sees the outgoing scene.
        lifecycle_.ProcessDestroys();
        AutosaveIfDue();
        scenes_.ProcessPendingLoad();
    }
}

void World::AutosaveIfDue() {
    if (settings_.autosaveIntervalSeconds <= 0.0F) {
        return;
    }
    if (time_.realtimeSinceStartup() - lastAutosave_ >= settings_.autosaveIntervalSeconds) {
        // The next interval counts from this moment, not from the due time: with 30 seconds, a
        // save at 30.4 makes the next due at 60.4. Calling SaveNow directly does not move this
        // clock.
        lastAutosave_ = time_.realtimeSinceStartup();
        SaveNow();
    }
}

void World::SaveNow() {
    saves_->SaveAll();
}

} // namespace engine
