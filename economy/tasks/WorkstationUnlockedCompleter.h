#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct MiniTask;
class MiniTaskSO;
class Workstation;

// Completes an "unlock this station" task as soon as the station stands in the scene.
class WorkstationUnlockedCompleter : public engine::Component {
public:
    engine::Ref<Workstation> workstation;
    MiniTaskSO* miniTaskSO = nullptr;

    void Check();
    void OnMiniTaskStart(const MiniTask& task);

protected:
    void Awake() override;

private:
    bool StationUnlocked() const;
};
