#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Saveable;
class Scene;
class World;

// Connects the Saveable components to the save slots: restores them when their scene loads and writes
// them, with the preferences, in one transaction.
class SaveSystem {
public:
    explicit SaveSystem(World& world) : world_(world) {}

    void RestoreScene(Scene& scene);
    // Every saveable of the loaded scenes that wants saving, and the dirty preferences. False (logged)
    // when the write failed; nothing of it is then stored.
    bool SaveAll();
    // What SaveAll would store now: slot key and saved text of every saveable that wants saving.
    std::vector<std::pair<std::string, std::string>> CurrentRecords() const;
    std::string SlotKeyOf(const Component& component) const;
    int SavesWritten() const { return savesWritten_; }

private:
    struct Member {
        Component* component;
        Saveable* saveable;
        std::string key;
    };
    std::vector<Member> Collect(const Scene& scene) const;

    World& world_;
    int savesWritten_ = 0;
};

} // namespace engine
