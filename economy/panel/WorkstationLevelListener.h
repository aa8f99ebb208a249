#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/Record.h"

#include <vector>

class Workstation;

// What changes in the scene when a station reaches a star count.
struct LevelUpObjects : engine::Record {
    int level = 0;
    std::vector<engine::Ref<engine::SceneObject>> objectsToActivate;
    std::vector<engine::Ref<engine::SceneObject>> objectsToDeactivate;
    engine::BindableEvent<> OnActivate;
};

// Switches scene objects as a station gains stars; each entry fires once per rise through its star count.
class WorkstationLevelListener : public engine::Component {
public:
    engine::Ref<Workstation> workstation;
    std::vector<LevelUpObjects> levelUpObjects;
    // The star count already applied.
    int currentLevel = 0;

    void OnLevelUp();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
