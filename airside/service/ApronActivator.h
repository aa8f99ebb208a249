#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Workstation;

// Listens to its station's level-ups and does nothing with them.
class ApronActivator : public engine::Component {
public:
    engine::Ref<Workstation> workstation;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelUp() {}
};
