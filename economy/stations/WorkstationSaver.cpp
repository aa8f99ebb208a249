/*
 * Moves a station's level, stars and maxed flag between the live object and a small JSON record.
 * OnSave copies the station into a WorkStationData and writes it as text. OnLoad decodes the whole
 * text first and touches the station only when that worked, so a bad record never leaves it half
 * loaded.
 */
#include "economy/stations/WorkstationSaver.h"

#include "economy/stations/Workstation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

namespace {

// Leaves out unchanged when it returns false. The type test is strict: for an int, 2 passes but
// 2.0 does not, and for a bool, 1 is refused.
template <class T>
bool ReadField(const nlohmann::json& record, const char* name, T& out) {
    const auto found = record.find(name);
    if (found == record.end()) {
        return false;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!found->is_boolean()) {
            return false;
        }
    } else if (!found->is_number_integer()) {
        return false;
    }
    out = found->get<T>();
    return true;
}

} // namespace

std::string WorkStationData::ToJson() const {
    // The ordered variant keeps the keys in the order they are added; plain nlohmann::json would
    // sort them.
    nlohmann::ordered_json record;
    record["currentLevel"] = currentLevel;
    record["star"] = star;
    record["isUnlocked"] = isUnlocked;
    record["isWorkStationMaxed"] = isWorkStationMaxed;
    return record.dump();
}

std::optional<WorkStationData> WorkStationData::FromJson(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is_object also
    // rejects.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) {
        return std::nullopt;
    }
    WorkStationData data;
    // One absent or mistyped field among these three rejects the record. A record without
    // isUnlocked still loads.
    if (!ReadField(record, "currentLevel", data.currentLevel) || !ReadField(record, "star", data.star) ||
        !ReadField(record, "isWorkStationMaxed", data.isWorkStationMaxed)) {
        return std::nullopt;
    }
    return data;
}

std::string WorkstationSaver::OnSave() {
    const Workstation* station = workstation.Get();
    if (!station) {
        // With no station, a record of default values is written, which FromJson accepts.
        return WorkStationData{}.ToJson();
    }
    WorkStationData data;
    data.currentLevel = station->currentLevel();
    data.star = station->star();
    data.isUnlocked = false;
    data.isWorkStationMaxed = station->isWorkStationMaxed;
    return data.ToJson();
}

void WorkstationSaver::OnLoad(const std::string& text) {
    Workstation* station = workstation.Get();
    if (!station) {
        engine::Log::Error("WorkstationSaver '" + sceneObject().Path() +
                           "' has no workstation to load into.");
        return;
    }
    const std::optional<WorkStationData> data = WorkStationData::FromJson(text);
    if (!data) {
        engine::Log::Error("WorkstationSaver '" + sceneObject().Path() +
                           "': saved data is not a WorkStationData record: " + text);
        return;
    }
    station->SetCurrentLevel(data->currentLevel);
    station->SetStar(data->star);
    station->isWorkStationMaxed = data->isWorkStationMaxed;
    // Set last, so the flag is raised only after the values are in place.
    station->isLoaded = true;
}
