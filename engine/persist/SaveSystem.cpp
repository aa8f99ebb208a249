/*
 * Turns the state of saveable components into keyed text records and back. Both directions go
 * through Collect, which pairs a scene's saveables with their slot keys, so a record is found
 * again only if saving and loading derive the same key. Saving first gathers the texts of the
 * loaded scenes, then writes them and the dirty preferences in one transaction.
 */
#include "engine/persist/SaveSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/persist/SaveDatabase.h"
#include "engine/persist/SaveSlotStore.h"
#include "engine/persist/Saveable.h"
#include "engine/reflect/TypeInfo.h"

#include <exception>
#include <map>

namespace engine {
namespace {

// Save name "cave", path "Lamp" and type "Light" give "cave/Lamp:Light"; if one of the three
// changes, the earlier record no longer matches.
std::string DefaultKey(const Component& component) {
    const SceneObject& object = component.sceneObject();
    const std::string typeName = component.Type() ? component.Type()->Name() : std::string("Component");
    return object.scene().saveName() + "/" + object.Path() + ":" + typeName;
}

} // namespace

std::string SaveSystem::SlotKeyOf(const Component& component) const {
    if (const auto* saveable = dynamic_cast<const Saveable*>(&component)) {
        std::string key = saveable->SaveKey();
        if (!key.empty()) {
            return key;
        }
    }
    return DefaultKey(component);
}

std::vector<SaveSystem::Member> SaveSystem::Collect(const Scene& scene) const {
    std::vector<Member> members;
    std::map<std::string, int> seen;
    for (const auto& object : scene.objects()) {
        if (!object) {
            continue;
        }
        for (const auto& component : object->components()) {
            auto* saveable = dynamic_cast<Saveable*>(component.get());
            if (!saveable || component->IsDestroyRequested()) {
                continue;
            }
            std::string key = SlotKeyOf(*component);
            // Two of a kind at one path still need keys of their own.
            const int repeat = seen[key]++;
            // The first holder keeps the bare key, the second gets "#1", the third "#2". The
            // numbers follow object and component order, so reordering equals swaps their records;
            // SlotKeyOf does not add them.
            if (repeat > 0) {
                key += "#" + std::to_string(repeat);
            }
            members.push_back({component.get(), saveable, std::move(key)});
        }
    }
    return members;
}

void SaveSystem::RestoreScene(Scene& scene) {
    for (const Member& member : Collect(scene)) {
        const std::optional<std::string> text = world_.slots().Read(member.key);
        // No record or a failed read: the component keeps the state it has.
        if (!text) {
            continue;
        }
        try {
            member.saveable->OnLoad(*text);
        } catch (const std::exception& error) {
            Log::Error("Saved record '" + member.key + "' could not be restored: " + error.what());
        }
    }
}

std::vector<std::pair<std::string, std::string>> SaveSystem::CurrentRecords() const {
    std::vector<std::pair<std::string, std::string>> records;
    world_.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const Member& member : Collect(scene)) {
            // A component that throws is left out and the rest go on, so SaveAll can return true
            // without its record.
            try {
                if (member.saveable->OnSaveCondition()) {
                    records.emplace_back(member.key, member.saveable->OnSave());
                }
            } catch (const std::exception& error) {
                Log::Error("Record '" + member.key + "' could not be saved: " + error.what());
            }
        }
    });
    return records;
}

bool SaveSystem::SaveAll() {
    // Gathered before the transaction opens, so OnSave does not run while the write lock is held.
    const std::vector<std::pair<std::string, std::string>> records = CurrentRecords();
    // An exception from either write rolls back both.
    const bool written = world_.database().TryInTransaction("save", [&] {
        world_.slots().WriteRecords(records);
        world_.preferences().WriteDirty();
    });
    if (written) {
        ++savesWritten_;
    }
    return written;
}

} // namespace engine
