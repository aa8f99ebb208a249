#pragma once

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/spline/SplineTrigger.h"

#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace testsupport {

// A fresh folder under the system temp folder, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct TestWorldOptions {
    // Empty: no assets, templates or build list.
    std::filesystem::path contentDir;
    // Empty: the save database lives in memory.
    std::filesystem::path saveDir;
    std::uint64_t seed = 1;
    float publisherDelay = 0.0F;
    float autosaveInterval = 0.0F;
    // Registers test-only types beside the game's.
    std::function<void(engine::TypeRegistry&)> extraTypes;
};

// A headless world with every game type registered and a fixed frame step of 1/60 s.
class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();

    engine::World& world() { return *world_; }
    engine::World* operator->() { return world_.get(); }
    const engine::TypeRegistry& types() const { return *types_; }

    static constexpr double kFrameStep = 1.0 / 60.0;
    void Step(int frames = 1);
    // Steps whole frames until at least this much game time has passed.
    void StepSeconds(double seconds);
    // Loads the build list of the content folder and the named scene at once.
    bool LoadScene(const std::string& name);

private:
    std::unique_ptr<engine::TypeRegistry> types_;
    std::unique_ptr<engine::World> world_;
};

// A path trigger at the percent that calls the operation on every component of the receiver's object that
// has it, when crossed in the given direction.
engine::SplineTrigger
TriggerCalling(const engine::Component& receiver, std::string operation, double percent,
               engine::SplineTriggerDirection direction = engine::SplineTriggerDirection::Both);

// Steps until done or until the game seconds have passed; whether it is done.
bool StepUntil(TestWorld& tw, const std::function<bool()>& done, double seconds);

// The game's content folder and the test fixtures.
std::filesystem::path ContentDir();
std::filesystem::path FixturesDir();

// Options whose content is this folder of the test fixtures.
TestWorldOptions FixtureOptions(const std::filesystem::path& folder);

// Each axis within the tolerance, so that a failure names the axis that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3F);

} // namespace testsupport
