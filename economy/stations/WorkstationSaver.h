#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/persist/Saveable.h"
#include "engine/reflect/Record.h"

#include <optional>
#include <string>

class Workstation;

// The saved state of a station.
struct WorkStationData : engine::Record {
    int currentLevel = 0;
    int star = 0;
    // Always written as false and never read: a station's unlocking belongs to its construction area.
    bool isUnlocked = false;
    bool isWorkStationMaxed = false;

    std::string ToJson() const;
    // Nothing when the text is not such a record.
    static std::optional<WorkStationData> FromJson(const std::string& text);
};

// Keeps a station's level, stars and maxed flag in the save slots.
class WorkstationSaver : public engine::Component, public engine::Saveable {
public:
    engine::Ref<Workstation> workstation;

    std::string OnSave() override;
    // A text that cannot be read is logged and the station keeps its defaults.
    void OnLoad(const std::string& text) override;
    bool OnSaveCondition() override { return true; }
};
