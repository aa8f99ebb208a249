#pragma once

#include "engine/core/Component.h"

#include <filesystem>
#include <fstream>

// Writes the player's progress as one CSV row per game minute (the first at the start), for plotting
// the level's curve. It lives across scene loads; each row is flushed, so a stopped run keeps its rows.
class TimelineRecorder : public engine::Component {
public:
    static constexpr double kRowSeconds = 60.0;
    static constexpr const char* kHeader = "gameSeconds,money,levels,stars,tasksClaimed,purchases,"
                                           "sideUpgrades,vehiclesCounted,stage,boostRunning";

    // Adds the recorder on an object that outlives scene loads; nothing when the file cannot be opened.
    static TimelineRecorder* AddTo(engine::World& world, const std::filesystem::path& file);

protected:
    void Update() override;

private:
    void WriteRow(double gameSeconds);

    std::ofstream out_;
    double nextRow_ = 0.0;
};
