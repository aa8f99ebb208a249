/*
 * Builds the world and its systems, boots the first scene and drives frames until something asks
 * it to stop. Run sets the order: signal handlers, Boot, Loop, then the save, the screenshot and
 * the report. Loop has two modes: a headless run steps as fast as it can, and the other one plays
 * in real time with or without a window. The command line chooses the mode and the limits, and the
 * frame counters feed both the stop test and the report.
 */
#include "engine/app/Application.h"

#include "engine/app/StateHash.h"
#include "engine/app/WindowFrontEnd.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphSystem.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/PublisherService.h"
#include "engine/services/SystemBrowser.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Screen.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

namespace engine {
namespace {

// The handler only raises this flag, because a signal may arrive in the middle of a frame.
// ShouldStop reads it between frames, so the world is saved from a finished step.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) {
    stopSignal = 1;
}

} // namespace

Application::Application(const TypeRegistry& types, CommandLine commandLine)
    : types_(types), commandLine_(std::move(commandLine)) {}

Application::~Application() = default;

// An environment variable that is set but empty counts as missing. With only HOME=/home/player
// set, the result is /home/player/.local/share/velmora-airport; with neither, the folder goes
// under the working directory.
std::filesystem::path Application::DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "velmora-airport";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "velmora-airport";
    }
    return std::filesystem::current_path() / "velmora-airport";
}

std::filesystem::path Application::DefaultContentDir() {
#ifdef VELMORA_CONTENT_DIR
    return VELMORA_CONTENT_DIR;
#else
    return std::filesystem::current_path() / "content";
#endif
}

std::unique_ptr<World> Application::CreateWorld(const TypeRegistry& types, const CommandLine& commandLine) {
    WorldSettings settings;
    settings.contentDir = commandLine.contentDir.empty() ? DefaultContentDir() : commandLine.contentDir;
    // Taken as given, unlike the content folder: Boot fills in the default before it calls this.
    settings.saveDir = commandLine.saveDir;
    settings.seed = commandLine.seed;
    settings.culture = Culture::FromEnvironment();
    auto world = std::make_unique<World>(types, settings);
    world->AddSystem(std::make_unique<PublisherService>(commandLine.publisherDelay));
    world->AddSystem(std::make_unique<InputSystem>(*world));
    world->AddSystem(std::make_unique<TweenSystem>(*world));
    world->AddSystem(std::make_unique<NavSystem>(*world));
    // After the tweens: its animate-phase sync sees them.
    world->AddSystem(std::make_unique<PhysicsWorld>(*world));
    world->AddSystem(std::make_unique<GraphSystem>(*world));
    world->AddSystem(
        AudioSystem::Create(*world, commandLine.headless ? AudioOutput::Unheard : AudioOutput::Device));
    world->AddSystem(
        HapticsSystem::Create(*world, commandLine.headless ? HapticOutput::Recording : HapticOutput::Device));
    // Headless runs never start a browser; they log and remember the address.
    world->AddSystem(std::make_unique<SystemBrowser>(commandLine.headless ? BrowserOutput::Recording
                                                                          : BrowserOutput::Device));
    // Nothing is gathered for frames that no one sees; a window front end brings its own renderer.
    world->AddSystem(std::make_unique<RenderSystem>(std::make_unique<HeadlessRenderer>()));
    // Present from the start, so that a frame-rate change made mid-frame never adds a system.
    Screen::Set(*world, Screen::Metrics(*world));
    return world;
}

bool Application::Boot() {
    if (commandLine_.saveDir.empty()) {
        // Has to happen before CreateWorld, which copies the folder into the world's settings.
        commandLine_.saveDir = DefaultSaveDir();
    }
    world_ = CreateWorld(types_, commandLine_);
    SceneManager& scenes = world_->scenes();
    if (!scenes.LoadBuildList(world_->settings().contentDir / "build.json")) {
        std::cerr << "airport: the build list cannot be read; see the log above.\n";
        return false;
    }
    int firstScene = 0;
    if (!commandLine_.scene.empty()) {
        firstScene = scenes.BuildIndexOf(commandLine_.scene);
        if (firstScene < 0) {
            std::cerr << "airport: scene '" << commandLine_.scene << "' is not in the build list.\n";
            return false;
        }
    }
    // The window first, so that the first scene is created knowing the real screen (its cameras fit
    // their zoom to the screen's shape when created).
    if (!commandLine_.headless) {
        OpenWindow();
    }
    // The count is tested first because firstScene stays 0 when no scene was named, and an empty
    // build list has no scene 0.
    if (scenes.sceneCountInBuildSettings() == 0 || !scenes.LoadSceneNow(firstScene)) {
        std::cerr << "airport: the first scene cannot load; see the log above.\n";
        return false;
    }
    if (setupWorld_) {
        // Runs once the first scene is loaded, so the hook can work on its objects before the
        // first frame.
        setupWorld_(*world_);
    }
    return true;
}

bool Application::ShouldStop() const {
    if (stopSignal != 0 || world_->QuitRequested()) {
        return true;
    }
    if (commandLine_.frames && frames_ >= *commandLine_.frames) {
        return true;
    }
    // The small tolerance absorbs rounding in summed steps. Ten steps of 0.1 add up to
    // 0.9999999999999999, which would miss a limit of 1 second and cost an extra frame.
    return commandLine_.seconds && world_->time().time() >= *commandLine_.seconds - 1e-9;
}

// A capture run with a frame limit draws only its last frame: with a limit of 100, that is when 99
// frames are done. Without a frame limit the last frame cannot be known ahead, so every frame is
// drawn.
bool Application::DrawsNextFrame() const {
    return commandLine_.screenshotFile.empty() || !commandLine_.frames || frames_ + 1 >= *commandLine_.frames;
}

// A target of 50 frames per second gives a step of 0.02 seconds. A target of zero or less means
// none is set and selects the fallback, which also avoids a division by zero.
double Application::RealTimeFrameStep(const World& world, double fallbackSeconds) {
    const int target = Screen::TargetFrameRate(world);
    return target > 0 ? 1.0 / target : fallbackSeconds;
}

void Application::Loop() {
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (!ShouldStop()) {
        if (window_ && !window_->PumpEvents()) {
            break;
        }
        if (window_ && window_->minimized()) {
            // No step runs while minimized, so the deadline moves along with the clock. Otherwise
            // the loop would rush through frames after the window returns to catch up on the time
            // it was hidden.
            nextFrame = Clock::now();
            continue;
        }
        if (commandLine_.headless) {
            world_->Step(commandLine_.frameStep.value_or(CommandLine::kDefaultFrameStep));
        } else {
            // Without a window the game still plays in real time, at the frame-rate target when the
            // game has set one; a step given on the command line keeps a scripted run reproducible.
            const double frameStep = commandLine_.frameStep
                                         ? *commandLine_.frameStep
                                         : RealTimeFrameStep(*world_, CommandLine::kDefaultFrameStep);
            const bool drawn = DrawsNextFrame();
            if (auto* renderSystem = world_->GetSystem<RenderSystem>()) {
                // Set before the step, so that the render system knows during the step whether
                // this frame is wanted.
                renderSystem->SetDrawing(drawn);
            }
            world_->Step(frameStep);
            if (window_ && drawn) {
                window_->Present();
                ++framesDrawn_;
            }
            // A capture run is watched by no one: it does not wait for the clock.
            if (commandLine_.screenshotFile.empty()) {
                // The deadline advances by one step from the previous deadline, not from now, so a
                // slow frame is made up by shorter waits. With steps of 20 ms, a first frame that
                // takes 25 ms leaves 15 ms until the next deadline at 40 ms. A deadline already
                // past does not wait at all.
                nextFrame +=
                    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameStep));
                std::this_thread::sleep_until(nextFrame);
            }
        }
        ++frames_;
    }
}

int Application::Run() {
    // Installed before Boot, so that a stop requested during loading still reaches the loop's
    // first check and goes on to the save below.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    const auto wallStart = std::chrono::steady_clock::now();
    if (!Boot()) {
        return 1;
    }
    Loop();
    // Saved before the screenshot and the report, so a failure in either cannot cost the player's
    // progress.
    world_->SaveNow();
    // A failed screenshot does not skip the report; it only turns the exit code into 1. A run
    // without a window fails here if a screenshot was asked for.
    const bool screenshotSaved = commandLine_.screenshotFile.empty() || SaveScreenshot();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    WriteReport(wallSeconds);
    return screenshotSaved ? 0 : 1;
}

bool Application::SaveScreenshot() const {
    if (!window_) {
        Log::Error("No screenshot: there is no window to take it from.");
        return false;
    }
    return window_->SaveScreenshot(commandLine_.screenshotFile);
}

void Application::OpenWindow() {
    std::string error;
    // A failed open leaves the pointer null and does not fail Boot. Loop tests the pointer before
    // each use and keeps its real-time pacing.
    window_ = WindowFrontEnd::Open(*world_, commandLine_, error);
    if (!window_) {
        Log::Warning("No window (" + error +
                     "): the game runs headless in real time. Ctrl+C saves and quits.");
    }
}

void Application::WriteReport(double wallSeconds) const {
    if (commandLine_.reportFile.empty()) {
        return;
    }
    const Scene& scene = world_->scenes().activeScene();
    nlohmann::json report{{"scene", scene.name()},
                          {"buildIndex", scene.buildIndex()},
                          {"frames", frames_},
                          {"framesDrawn", framesDrawn_},
                          {"gameSeconds", world_->time().time()},
                          {"wallSeconds", wallSeconds},
                          {"warnings", Log::WarningCount()},
                          {"errors", Log::ErrorCount()}};
    nlohmann::json phases = nlohmann::json::object();
    // Count closes the enum, so a phase added before it shows up in the report without a change
    // here.
    for (std::size_t i = 0; i < static_cast<std::size_t>(FramePhase::Count); ++i) {
        const auto phase = static_cast<FramePhase>(i);
        phases[FrameTimings::Name(phase)] = world_->timings()[phase];
    }
    report["phaseSeconds"] = std::move(phases);
    report["stateHash"] = StateHashText(*world_);
    if (extendReport_) {
        // Called after the built-in fields are in place, so the hook can read or replace them as
        // well as add its own.
        extendReport_(report);
    }
    if (commandLine_.reportFile == "-") {
        std::cout << report.dump(2) << "\n";
        return;
    }
    std::ofstream file(commandLine_.reportFile);
    file << report.dump(2) << "\n";
    // One test covers both cases, since a file that did not open leaves the stream failed and the
    // write does nothing.
    if (!file) {
        Log::Error("The report cannot be written to " + commandLine_.reportFile.generic_string() + ".");
    }
}

} // namespace engine
