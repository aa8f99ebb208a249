#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/persist/Saveable.h"

#include <optional>
#include <string>

class StageSystem;

struct StageSystemData {
    int currentStageIndex = 0;
    int currentTaskIndex = 0;

    std::string ToJson() const;
    // Nothing (logged) when the text is not such a record.
    static std::optional<StageSystemData> FromJson(const std::string& text);
};

// Keeps the stage position between runs by writing the stage system's two indices directly.
class StageSystemSaver : public engine::Component, public engine::Saveable {
public:
    engine::Ref<StageSystem> stageSystem;

    std::string OnSave() override;
    void OnLoad(const std::string& data) override;
};
