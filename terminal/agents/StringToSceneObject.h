#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

struct StringToSceneObjectStruct : engine::Record {
    std::string String;
    engine::Ref<engine::SceneObject> SceneObject;
};

// The props a visitor can hold, by name; one is shown at a time.
class StringToSceneObject : public engine::Component {
public:
    std::vector<StringToSceneObjectStruct> stringToSceneObjects;

    engine::SceneObject* GetSceneObject(std::string name) const;
    void SetSceneObject(const std::string& name, engine::Ref<engine::SceneObject> object);
    // Hides every prop, then shows the one of the last entry of that name.
    void Activate(std::string name);
    void DeActivateAll();
};
