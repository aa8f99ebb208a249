#pragma once

#include "engine/assets/Asset.h"

#include <vector>

class ProcessSO;

// The service steps of one kind of spot, in the order a vehicle runs them.
class ProcessGroup : public engine::Asset {
public:
    std::vector<ProcessSO*> processEvents;
};
