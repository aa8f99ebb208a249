#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: it owns its scene objects (flat, in creation order; the hierarchy lives in the
// transforms).
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex)
        : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    // The name its saved records are kept under: its own, unless it saves as the scene it builds on,
    // so that progress made in one carries over to the other.
    const std::string& saveName() const { return saveName_.empty() ? name_ : saveName_; }
    void SetSaveName(std::string name) { saveName_ = std::move(name); }

    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> RootObjects() const;
    // Finds an object by its path of names from a root ("Root/Child").
    SceneObject* FindByPath(std::string_view path) const;
    // Drops the slots of objects that were destroyed.
    void CompactObjects();
    // Takes ownership of an object created for this scene.
    SceneObject& Adopt(std::unique_ptr<SceneObject> object);

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend class World;

    std::unique_ptr<SceneObject> Release(SceneObject& object);

    std::string name_;
    std::string path_;
    int buildIndex_;
    std::string saveName_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    bool hasReleased_ = false;
};

} // namespace engine
