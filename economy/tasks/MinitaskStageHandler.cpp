/*
 * Carries the stage position through a save and passes task and money events between other
 * systems. OnLoad only stores the parsed position; Start hands it to the StageSystem and then
 * attaches the two listeners, so a load has to come before Start to take effect. OnSave reads the
 * live position from the StageSystem, not from stageData.
 */
#include "economy/tasks/MinitaskStageHandler.h"

#include "economy/tasks/MultiMiniTaskSystem.h"
#include "economy/tasks/StageSystem.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonNumbers.h"
#include "framework/events/EventManager.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

std::string StageData::ToJson() const {
    nlohmann::ordered_json record;
    record["stageIndex"] = stageIndex;
    record["taskIndex"] = taskIndex;
    return record.dump();
}

std::optional<StageData> StageData::FromJson(const std::string& text) {
    try {
        const nlohmann::json record = nlohmann::json::parse(text);
        // A missing key makes at() throw, and the record is returned only once both numbers are
        // read, so a half-read position never gets out.
        StageData data;
        data.stageIndex = engine::WholeNumber<int>(record.at("stageIndex"));
        data.taskIndex = engine::WholeNumber<int>(record.at("taskIndex"));
        return data;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("MinitaskStageHandler: the saved text is not a stage record: ") +
                           error.what());
        return std::nullopt;
    }
}

void MinitaskStageHandler::Start() {
    // Without a loaded record the StageSystem keeps the position it already has.
    if (isLoaded) {
        StageSystem* stages = StageSystem::Instance();
        stages->SetStage(stageData.stageIndex);
        stages->SetValue(stageData.taskIndex);
    }
    MultiMiniTaskSystem::Instance()->OnMiniTaskClaimed.AddListener(
        engine::Bind<&MinitaskStageHandler::AddTaskIndex>(*this));
    VelmoraGame::EventSystem::EventManager::StartListening(
        "OnMoneyChanged", engine::Bind<&MinitaskStageHandler::IncreaseStepGetMoney>(*this));
}

void MinitaskStageHandler::AddTaskIndex(int) {
    StageSystem::Instance()->AddValue();
}

void MinitaskStageHandler::IncreaseStepGetMoney(float value) {
    // Balances beyond the int range still count as the largest step, never as a wrapped one.
    const double floored = std::floor(static_cast<double>(value));
    // The bounds are tested before the cast because converting an out-of-range double to int is
    // undefined. 12.7 gives 12, -0.5 gives -1 and 3e9 gives INT_MAX.
    const int balance = floored >= static_cast<double>(INT_MAX)   ? INT_MAX
                        : floored <= static_cast<double>(INT_MIN) ? INT_MIN
                                                                  : static_cast<int>(floored);
    MultiMiniTaskSystem::Instance()->IncreaseStep("GetMoney", balance);
}

std::string MinitaskStageHandler::OnSave() {
    const StageSystem* stages = StageSystem::Instance();
    StageData data;
    data.stageIndex = stages->currentStageIndex;
    data.taskIndex = stages->currentTaskIndex;
    return data.ToJson();
}

void MinitaskStageHandler::OnLoad(const std::string& data) {
    if (const std::optional<StageData> loaded = StageData::FromJson(data)) {
        stageData = *loaded;
        isLoaded = true;
    }
}
