/*
 * Turns the stage system's two indices into a small JSON record and back. Loading only sets the
 * fields and redraws nothing, so the display follows when the stage system next draws, as it does
 * in its Start.
 */
#include "economy/tasks/StageSystemSaver.h"

#include "economy/tasks/StageSystem.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonNumbers.h"

#include <nlohmann/json.hpp>

std::string StageSystemData::ToJson() const {
    nlohmann::ordered_json record;
    record["currentStageIndex"] = currentStageIndex;
    record["currentTaskIndex"] = currentTaskIndex;
    return record.dump();
}

// A parse error and a missing key both throw and end in the same catch, so the caller gets either
// both indices or nothing. Ranges are not checked here.
std::optional<StageSystemData> StageSystemData::FromJson(const std::string& text) {
    try {
        const nlohmann::json record = nlohmann::json::parse(text);
        StageSystemData data;
        data.currentStageIndex = engine::WholeNumber<int>(record.at("currentStageIndex"));
        data.currentTaskIndex = engine::WholeNumber<int>(record.at("currentTaskIndex"));
        return data;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("StageSystemSaver: the saved text is not a stage record: ") +
                           error.what());
        return std::nullopt;
    }
}

std::string StageSystemSaver::OnSave() {
    // Without a stage system the record keeps its defaults, stage 0 and task 0.
    StageSystemData data;
    if (const StageSystem* system = stageSystem.Get()) {
        data.currentStageIndex = system->currentStageIndex;
        data.currentTaskIndex = system->currentTaskIndex;
    }
    return data.ToJson();
}

void StageSystemSaver::OnLoad(const std::string& data) {
    StageSystem* system = stageSystem.Get();
    const std::optional<StageSystemData> loaded = StageSystemData::FromJson(data);
    if (!system || !loaded) {
        return;
    }
    system->currentStageIndex = loaded->currentStageIndex;
    system->currentTaskIndex = loaded->currentTaskIndex;
}
