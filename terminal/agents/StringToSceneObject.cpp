/*
 * Keeps a list of named props and searches it linearly. Lookup and replacement use the first entry
 * of a name, whereas activation uses the last, which matters only if the list was filled with
 * duplicates, since SetSceneObject never adds a name twice.
 */
#include "terminal/agents/StringToSceneObject.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

engine::SceneObject* StringToSceneObject::GetSceneObject(std::string name) const {
    const auto found =
        std::find_if(stringToSceneObjects.begin(), stringToSceneObjects.end(),
                     [&name](const StringToSceneObjectStruct& entry) { return entry.String == name; });
    // Null means either that no entry has the name or that the entry's reference holds no object.
    return found == stringToSceneObjects.end() ? nullptr : found->SceneObject.Get();
}

void StringToSceneObject::SetSceneObject(const std::string& name, engine::Ref<engine::SceneObject> object) {
    const auto found =
        std::find_if(stringToSceneObjects.begin(), stringToSceneObjects.end(),
                     [&name](const StringToSceneObjectStruct& entry) { return entry.String == name; });
    if (found == stringToSceneObjects.end()) {
        // The empty braces initialise the Record base, which comes before the two members.
        stringToSceneObjects.push_back({{}, name, object});
    } else {
        found->SceneObject = object;
    }
}

void StringToSceneObject::Activate(std::string name) {
    // Hiding comes first, so an unknown name leaves every prop hidden.
    DeActivateAll();
    const auto last =
        std::find_if(stringToSceneObjects.rbegin(), stringToSceneObjects.rend(),
                     [&name](const StringToSceneObjectStruct& entry) { return entry.String == name; });
    if (last != stringToSceneObjects.rend()) {
        if (engine::SceneObject* prop = last->SceneObject.Get()) {
            prop->SetActive(true);
        }
    }
}

void StringToSceneObject::DeActivateAll() {
    for (const StringToSceneObjectStruct& entry : stringToSceneObjects) {
        if (engine::SceneObject* prop = entry.SceneObject.Get()) {
            prop->SetActive(false);
        }
    }
}
