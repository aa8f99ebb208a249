/*
 * Reads the build list and swaps the active scene. LoadScene only checks a request and records it;
 * ProcessPendingLoad passes it to LoadSceneNow, which reads the file first and then saves, tears
 * down, builds, wakes, restores and notifies in that order. Two scenes exist from construction on:
 * the active one, replaced by a load, and the persistent one, which loads leave alone and
 * UnloadAll empties. A bad build list or an unreadable scene file is logged and leaves what was
 * there in place.
 */
#include "engine/core/SceneManager.h"

#include "engine/assets/JsonFile.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/persist/SaveSystem.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A scene may keep its records under another scene's name ("saveAs"), e.g. a scene built on a level.
std::string SaveNameOf(const nlohmann::json& document, const std::filesystem::path& file) {
    if (!document.is_object() || !document.contains("saveAs")) {
        // An empty result makes Scene::saveName() fall back to the scene's own name.
        return {};
    }
    const nlohmann::json& name = document["saveAs"];
    // A wrong or empty value is logged but does not stop the load.
    if (!name.is_string() || name.get<std::string>().empty()) {
        Log::Error(file.generic_string() + ": saveAs: expected the name of a scene, got " + name.dump());
        return {};
    }
    return name.get<std::string>();
}

} // namespace

// Both scenes carry build index -1, which matches no build entry, and an active scene exists
// before the first load, so activeScene() has something to return.
SceneManager::SceneManager(World& world)
    : world_(world), active_(std::make_unique<Scene>("Untitled", "", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", "", -1)) {}

// Defined here because the header only forward-declares Scene, and unique_ptr needs the complete
// type to delete it.
SceneManager::~SceneManager() = default;

bool SceneManager::LoadBuildList(const std::filesystem::path& buildFile) {
    std::string error;
    const auto document = ReadJsonFile(buildFile, error);
    if (!document) {
        Log::Error(buildFile.generic_string() + ": " + error);
        return false;
    }
    if (!document->is_object() || !document->contains("scenes") || !(*document)["scenes"].is_array()) {
        Log::Error(buildFile.generic_string() + ": the build list needs a \"scenes\" list of scene files");
        return false;
    }
    // Collected aside and moved in at the end, so a bad entry halfway through leaves the previous
    // build list whole.
    std::vector<BuildEntry> entries;
    for (const auto& scene : (*document)["scenes"]) {
        if (!scene.is_string()) {
            Log::Error(buildFile.generic_string() + ": every scene entry must be a file path, got " +
                       scene.dump());
            return false;
        }
        const std::string path = scene.get<std::string>();
        // The folder is not part of the name: "a/Level.json" and "b/Level.json" are both "Level",
        // and BuildIndexOf then gives the earlier one.
        entries.push_back({std::filesystem::path(path).stem().string(), path});
    }
    build_ = std::move(entries);
    return true;
}

std::string SceneManager::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        return {};
    }
    return build_[static_cast<std::size_t>(buildIndex)].name;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < build_.size(); ++i) {
        if (build_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " cannot be loaded: the build list has " + std::to_string(build_.size()) + " scenes.");
        return;
    }
    // A later request before the load replaces this one: asking for 2 and then 5 loads just 5.
    pending_ = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not in the build list.");
        return;
    }
    LoadScene(index);
}

void SceneManager::ProcessPendingLoad() {
    if (!pending_) {
        return;
    }
    const int index = *pending_;
    // Cleared before loading, so a request made by a hook during the load is kept for the next
    // call, and a failed load is not retried.
    pending_.reset();
    LoadSceneNow(index);
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    // Checked again here: this can be called directly, and the build list may have been replaced
    // since the request was recorded.
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list.");
        return false;
    }
    const BuildEntry& entry = build_[static_cast<std::size_t>(buildIndex)];
    const std::filesystem::path file = world_.settings().contentDir / entry.path;
    std::string error;
    // Read before anything is torn down, so that a failure can still return with the current scene
    // running.
    const auto document = ReadJsonFile(file, error);
    if (!document) {
        Log::Error("Scene '" + entry.name + "' (" + file.generic_string() + ") cannot load: " + error);
        return false;
    }

    // Saving has to come before the teardown, while the old scene's objects still exist.
    world_.saves().SaveAll();
    UnloadActive();
    active_ = std::make_unique<Scene>(entry.name, entry.path, buildIndex);
    world_.NoteComponentsChanged();
    active_->SetSaveName(SaveNameOf(*document, file));
    {
        // The inner block ends the BuildScope before the first object is woken.
        Lifecycle::BuildScope building(world_.lifecycle());
        ObjectBuilder builder(world_, file.generic_string());
        builder.BuildScene(*document, *active_);
    }
    // RootObjects() returns its own list, so hooks that add roots while waking do not disturb this
    // loop.
    for (SceneObject* root : active_->RootObjects()) {
        world_.lifecycle().WakeBuiltTree(*root);
    }
    // Restored before the notification, so whoever is told of the load finds the saved state in
    // place.
    world_.saves().RestoreScene(*active_);
    world_.NotifySceneLoaded(*active_);
    return true;
}

namespace {

// Teardown hooks may create objects (a singleton looked up in OnDisable); a few passes catch those.
void DestroyAllIn(Scene& scene, Lifecycle& lifecycle) {
    // The limit keeps a hook that creates an object on each pass from looping forever; what is
    // left after eight passes stays in the scene.
    constexpr int kMaximumPasses = 8;
    for (int pass = 0; pass < kMaximumPasses && !scene.objects().empty(); ++pass) {
        // Ids rather than pointers: destroying one root may take another with it, and that one's
        // id is then skipped instead of a dead pointer being followed.
        std::vector<ObjectId> roots;
        for (SceneObject* root : scene.RootObjects()) {
            roots.push_back(root->Id());
        }
        for (const ObjectId id : roots) {
            if (auto* root = dynamic_cast<SceneObject*>(ResolveObject(id))) {
                lifecycle.DestroyNow(*root);
            }
        }
        // The loop's empty() test counts slots, so those of destroyed objects must go before the
        // next pass.
        scene.CompactObjects();
    }
}

} // namespace

void SceneManager::UnloadActive() {
    DestroyAllIn(*active_, world_.lifecycle());
}

void SceneManager::UnloadAll() {
    // The active scene goes first, so its teardown hooks still find the persistent objects.
    DestroyAllIn(*active_, world_.lifecycle());
    DestroyAllIn(*persistent_, world_.lifecycle());
}

} // namespace engine
