#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Lights a notice dot when a new aircraft model is unlocked; whoever shows the news hides it.
class Alert : public engine::Component {
public:
    engine::Ref<engine::SceneObject> warnIcon;

    void OnNewAircraftUnlocked();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
