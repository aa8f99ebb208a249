#pragma once

#include "economy/tasks/MiniTaskRow.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"

#include <string>
#include <vector>

class Workstation;

// Which station a task's jump button opens, by the name the task asset gives.
struct NameToWorkstation : engine::Record {
    std::string name;
    engine::Ref<Workstation> workstation;
};

// A row of the chapter task system.
class MultiMiniTaskUI : public MiniTaskRow {
public:
    std::vector<NameToWorkstation> nameToWorkstations;

    void Claim() override;
    void Focus() override;

protected:
    std::string CountText(const MiniTaskSO& task) const override;
};
