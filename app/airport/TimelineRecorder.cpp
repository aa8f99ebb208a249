/*
 * Opens the CSV file and writes its header before creating the scene object, so a failed open
 * leaves the world unchanged, then samples progress as game time passes.
 */
#include "app/airport/TimelineRecorder.h"

#include "app/airport/GameProgress.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <fmt/format.h>

TimelineRecorder* TimelineRecorder::AddTo(engine::World& world, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        engine::Log::Error("Timeline :: cannot write '" + file.string() + "'; no timeline is kept.");
        return nullptr;
    }
    out << kHeader << '\n';
    engine::SceneObject& object = world.CreateObject("Timeline");
    world.DontDestroyOnLoad(object);
    auto* recorder = object.AddComponent<TimelineRecorder>();
    recorder->out_ = std::move(out);
    return recorder;
}

void TimelineRecorder::Update() {
    const double now = world().time().time();
    // A long step can pass several due times. At 130 s with nextRow_ at 60, rows stamped 60 and
    // 120 are written, both holding the progress as it stands now.
    while (now >= nextRow_) {
        WriteRow(nextRow_);
        nextRow_ += kRowSeconds;
    }
}

void TimelineRecorder::WriteRow(double gameSeconds) {
    const GameProgress progress = GameProgress::Of(&world());
    // The values must keep the column order of kHeader.
    out_ << fmt::format("{:.0f},{:.0f},{},{},{},{},{},{},{},{}\n", gameSeconds, progress.money,
                        progress.levels, progress.stars, progress.tasksClaimed, progress.purchases,
                        progress.sideUpgrades, progress.vehiclesCounted, progress.stage,
                        progress.boostRunning ? 1 : 0);
    out_.flush();
}
