#pragma once

#include "engine/assets/Asset.h"
#include "framework/util/ISerializeReferenceByAssetGuid.h"

#include <string>

// One mini task as authored. Its progress lives here too, shared by every row and system that shows
// the task, so it survives the task leaving and re-entering a slot within a run.
class MiniTaskSO : public engine::Asset, public ISerializeReferenceByAssetGuid {
public:
    std::string taskName;
    std::string description;
    std::string icon;
    int count = 0;
    int currentCount = 0;
    int reward = 0;
    std::string workstationName;
    bool isSideUpgradeRelated = false;
};
