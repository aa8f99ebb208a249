/*
 * Builds the headless engine world that tests run in and moves it forward in frames of one fixed
 * length. TestWorld registers the game's types, creates the world from that registry and adds the
 * engine systems; a test then creates objects or loads a scene, and steps. The waiting helpers
 * compare against the world's own clock, so their durations are game time and not wall time.
 */
#include "tests/support/TestWorld.h"

#include "app/airport/GameTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fsm/GraphSystem.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/PublisherService.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, so a plain name stands in.
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "velmora";
    // Parameterized tests have slashes in their names; the folder must stay one level deep.
    std::ranges::replace(name, '/', '_');
    // The process id keeps test programs running side by side apart, and the counter keeps apart
    // several folders made within one test.
    path_ = std::filesystem::temp_directory_path() /
            ("velmora-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    // Process ids get reused, so a folder left behind by a crashed run could have this same name;
    // it must not leak old files into the test.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

// Takes the error code overload because an exception leaving a destructor would end the whole test
// program.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The registry is declared before the world in the class, so it is built first and destroyed last,
// and the world's reference to it stays valid throughout.
TestWorld::TestWorld(TestWorldOptions options) : types_(std::make_unique<engine::TypeRegistry>()) {
    RegisterGameTypes(*types_);
    if (options.extraTypes) {
        options.extraTypes(*types_);
    }
    engine::WorldSettings settings;
    settings.contentDir = options.contentDir;
    settings.saveDir = options.saveDir;
    settings.seed = options.seed;
    settings.autosaveIntervalSeconds = options.autosaveInterval;
    world_ = std::make_unique<engine::World>(*types_, settings);
    world_->AddSystem(std::make_unique<engine::PublisherService>(options.publisherDelay));
    world_->AddSystem(std::make_unique<engine::InputSystem>(*world_));
    world_->AddSystem(std::make_unique<engine::TweenSystem>(*world_));
    world_->AddSystem(std::make_unique<engine::NavSystem>(*world_));
    world_->AddSystem(std::make_unique<engine::PhysicsWorld>(*world_));
    world_->AddSystem(std::make_unique<engine::GraphSystem>(*world_));
    world_->AddSystem(engine::AudioSystem::Create(*world_, engine::AudioOutput::Silent));
    world_->AddSystem(engine::HapticsSystem::Create(*world_, engine::HapticOutput::Recording));
    world_->AddSystem(std::make_unique<engine::RenderSystem>());
}

TestWorld::~TestWorld() = default;

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->Step(kFrameStep);
    }
}

void TestWorld::StepSeconds(double seconds) {
    // The small slack absorbs rounding in the summed clock. For 0.05 s, three frames of 1/60 may
    // add up to a hair less than 0.05, and without the slack a fourth would run.
    const double end = world_->time().time() + seconds - 1e-9;
    while (world_->time().time() < end) {
        world_->Step(kFrameStep);
    }
}

bool TestWorld::LoadScene(const std::string& name) {
    auto& scenes = world_->scenes();
    // The build list is read only while it is still empty, so later calls on the same world reuse
    // it.
    if (scenes.buildList().empty() && !scenes.LoadBuildList(world_->settings().contentDir / "build.json")) {
        return false;
    }
    const int index = scenes.BuildIndexOf(name);
    return index >= 0 && scenes.LoadSceneNow(index);
}

std::filesystem::path ContentDir() {
    return VELMORA_TEST_CONTENT_DIR;
}

std::filesystem::path FixturesDir() {
    return VELMORA_TEST_FIXTURES_DIR;
}

TestWorldOptions FixtureOptions(const std::filesystem::path& folder) {
    TestWorldOptions options;
    options.contentDir = FixturesDir() / folder;
    return options;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

engine::SplineTrigger TriggerCalling(const engine::Component& receiver, std::string operation, double percent,
                                     engine::SplineTriggerDirection direction) {
    engine::SplineTrigger trigger;
    // Copied here before the move below empties the parameter; swapping the two would leave the
    // trigger without its name.
    trigger.name = operation;
    trigger.percent = percent;
    trigger.direction = direction;
    trigger.receiver = receiver.sceneObject();
    trigger.operation = std::move(operation);
    return trigger;
}

// The condition is checked before each step, so one that already holds costs no frame, and once
// more at the end, so the last step still counts. It can run twice after coming true and should
// have no side effects.
bool StepUntil(TestWorld& tw, const std::function<bool()>& done, double seconds) {
    const double end = tw->time().time() + seconds;
    while (!done() && tw->time().time() < end) {
        tw.Step();
    }
    return done();
}

} // namespace testsupport
