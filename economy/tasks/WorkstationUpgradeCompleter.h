#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

struct MiniTask;
class Workstation;

// Lets a station-level task count the levels bought before the task was offered.
class WorkstationUpgradeCompleter : public engine::Component {
public:
    std::string taskName;
    engine::Ref<Workstation> airport;

    void OnMiniTaskStart(const MiniTask& task);

protected:
    void Awake() override;
};
