#pragma once

#include "engine/reflect/Callback.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

struct BuildEntry {
    // The scene file's name without folder and extension ("SplashScreen").
    std::string name;
    // Relative to the content folder ("scenes/SplashScreen.json").
    std::string path;
};

// The build list and single-scene loading. A load requested during a frame happens at its end: the
// old scene is saved and torn down, the new one built, its objects woken, saved state restored, and
// sceneLoaded raised.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    bool LoadBuildList(const std::filesystem::path& buildFile);
    void SetBuildList(std::vector<BuildEntry> entries) { build_ = std::move(entries); }
    const std::vector<BuildEntry>& buildList() const { return build_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    // Empty when the index is outside the build list.
    std::string SceneNameAt(int buildIndex) const;
    int BuildIndexOf(std::string_view name) const;

    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    // Loads at once; false (logged) when the scene cannot load, and the current scene stays.
    bool LoadSceneNow(int buildIndex);
    bool HasPendingLoad() const { return pending_.has_value(); }
    void ProcessPendingLoad();

    Scene& activeScene() const { return *active_; }
    // Holds the objects marked to survive scene loads.
    Scene& persistentScene() const { return *persistent_; }

    template <class F>
    void ForEachLoadedScene(F&& visit) const {
        visit(static_cast<const Scene&>(*active_));
        visit(static_cast<const Scene&>(*persistent_));
    }

    Callback<Scene&> sceneLoaded;

    // Tears down every scene with the usual hooks (shutdown).
    void UnloadAll();

private:
    void UnloadActive();

    World& world_;
    std::vector<BuildEntry> build_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<int> pending_;
};

} // namespace engine
