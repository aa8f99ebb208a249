#pragma once

#include "engine/app/CommandLine.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class TypeRegistry;
class WindowFrontEnd;
class World;

// The main loop around a world: boot from the build list, run headless at a fixed frame step (or at
// real-time pace), stop on the frame or time limit or on a quit request, save, and report.
class Application {
public:
    using ReportExtension = std::function<void(nlohmann::json& report)>;
    // Run once the first scene has loaded: where the game adds what the command line asked for.
    using WorldSetup = std::function<void(World& world)>;

    Application(const TypeRegistry& types, CommandLine commandLine);
    ~Application();

    // Returns the process exit code.
    int Run();
    void SetReportExtension(ReportExtension extension) { extendReport_ = std::move(extension); }
    void SetWorldSetup(WorldSetup setup) { setupWorld_ = std::move(setup); }
    World* world() { return world_.get(); }

    // Builds a world with the standard frame systems, as the game and the scenario tests use it.
    static std::unique_ptr<World> CreateWorld(const TypeRegistry& types, const CommandLine& commandLine);
    static std::filesystem::path DefaultSaveDir();
    static std::filesystem::path DefaultContentDir();
    // Seconds per frame of the real-time loop: the screen's frame-rate target, or the fallback when none
    // is set.
    static double RealTimeFrameStep(const World& world, double fallbackSeconds);

private:
    bool Boot();
    void OpenWindow();
    // The window's last frame to the file of --screenshot; false (logged) when there is none.
    bool SaveScreenshot() const;
    void Loop();
    bool ShouldStop() const;
    // Every frame but those of a capture run of given frames before its last, which no one sees.
    bool DrawsNextFrame() const;
    void WriteReport(double wallSeconds) const;

    const TypeRegistry& types_;
    CommandLine commandLine_;
    std::unique_ptr<World> world_;
    // After the world: it goes first, handing the world back its null renderer.
    std::unique_ptr<WindowFrontEnd> window_;
    ReportExtension extendReport_;
    WorldSetup setupWorld_;
    int frames_ = 0;
    int framesDrawn_ = 0;
};

} // namespace engine
