#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/Record.h"

#include <vector>

// What the star total switches when it crosses a threshold: the entry with level i + 1 belongs to
// threshold i.
struct StarLevelUpObjects : engine::Record {
    int level = 0;
    std::vector<engine::Ref<engine::SceneObject>> objectsToActivate;
    std::vector<engine::Ref<engine::SceneObject>> objectsToDeactivate;
    engine::BindableEvent<> OnActivate;
};
