#pragma once

#include "engine/core/Component.h"
#include "engine/persist/Saveable.h"

#include <optional>
#include <string>

struct StageData {
    int stageIndex = 0;
    int taskIndex = 0;

    std::string ToJson() const;
    // Nothing (logged) when the text is not such a record.
    static std::optional<StageData> FromJson(const std::string& text);
};

// Bridges mini tasks and stages: every claim is a stage step, every money change is "GetMoney"
// progress. It also keeps the stage position between runs.
class MinitaskStageHandler : public engine::Component, public engine::Saveable {
public:
    bool isLoaded = false;
    StageData stageData;

    void AddTaskIndex(int value);
    void IncreaseStepGetMoney(float value);

    std::string OnSave() override;
    void OnLoad(const std::string& data) override;

protected:
    void Start() override;
};
