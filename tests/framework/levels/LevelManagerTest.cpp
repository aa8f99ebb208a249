/*
 * Checks how LevelManager reads the build list, turns level numbers into scenes, and stores
 * progress on the way. Tests build a temporary content folder with a chosen scene list, ask for
 * the manager instance and call its navigation methods. Those methods request a scene load that
 * takes effect on the next world step, so a step comes between a call and the check of the active
 * index. The stored level keeps growing while the scenes repeat, and leaving a scene may also stop
 * running tweens, depending on the method used.
 */
#include "framework/levels/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;
using VelmoraGame::LevelSystem::LevelManager;

// A content folder whose build list holds empty scenes with the given names.
class BuildListFixture {
public:
    // Writes one empty scene file per name and lists them in the given order, so the position of a
    // name in the argument is its build index. The world is created last because its options need
    // the folder.
    explicit BuildListFixture(const std::vector<std::string>& names) {
        std::filesystem::create_directories(content_.path() / "scenes");
        for (const std::string& name : names) {
            std::ofstream(content_.path() / "scenes" / (name + ".json")) << R"({"objects": []})";
            entries_.push_back({name, "scenes/" + name + ".json"});
        }
        testsupport::TestWorldOptions options;
        options.contentDir = content_.path();
        world_ = std::make_unique<TestWorld>(options);
        (*world_)->scenes().SetBuildList(entries_);
    }

    TestWorld& tw() { return *world_; }
    int ActiveIndex() { return (*world_)->scenes().activeScene().buildIndex(); }
    // Loads at once, without a step, to put the test in its starting scene before the manager is
    // asked to navigate.
    void Open(int index) { ASSERT_TRUE((*world_)->scenes().LoadSceneNow(index)); }

private:
    // Members are destroyed in reverse order, so the world goes first and the folder it reads from
    // outlives it. Keep content_ declared before world_.
    testsupport::TempDir content_;
    std::vector<engine::BuildEntry> entries_;
    std::unique_ptr<TestWorld> world_;
};

// Level1 sits at index 3 and Level5 at index 7; the expected indices in the tests below rest on
// this order.
const std::vector<std::string> kFullBuild = {"SplashScreen", "LevelSelector", "Tutorial", "Level1",
                                             "Level2",       "Level3",        "Level4",   "Level5"};

TEST(LevelManager, SurveysTheBuildListWhenCreated) {
    BuildListFixture build(kFullBuild);
    // Has to be stored before the first Instance() call, since the manager notes its starting
    // level on creation.
    SaveData::SetCurrentLevel(4);
    LevelManager* levels = LevelManager::Instance();
    EXPECT_TRUE(levels->hasSplashScreen);
    EXPECT_TRUE(levels->hasLevelSelector);
    EXPECT_TRUE(levels->hasTutorial);
    EXPECT_EQ(levels->selectorIndex, 1);
    EXPECT_EQ(levels->tutorialIndex, 2);
    EXPECT_EQ(levels->LevelCount(), 5);
    EXPECT_EQ(levels->startingLevel, 4);
    SaveData::SetCurrentLevel(6);
    // The session count is the stored level minus the starting one: 6 - 4 = 2.
    EXPECT_EQ(levels->SessionLevelCount(), 2);
    EXPECT_TRUE(levels->CheckSceneAtIndex(3, "Level1"));
    EXPECT_FALSE(levels->CheckSceneAtIndex(3, "level1"));
    // An index beyond the list gives false instead of failing, and the comparison above is
    // sensitive to case.
    EXPECT_FALSE(levels->CheckSceneAtIndex(99, "Level1"));
}

TEST(LevelManager, LevelNumbersMapToBuildIndicesAndCycle) {
    // The requested level, the number that should be stored for it, and the scene that should
    // open.
    struct Case {
        int level;
        int storedLevel;
        int buildIndex;
    };
    // With five levels starting at index 3, the scene is 3 + (level - 1) % 5. Level 6 opens index
    // 3 again and level 7 opens index 4, but both are stored unwrapped. Zero and negative requests
    // are raised to level 1.
    const Case cases[] = {{1, 1, 3}, {2, 2, 4}, {5, 5, 7}, {6, 6, 3}, {7, 7, 4}, {0, 1, 3}, {-3, 1, 3}};
    for (const Case& c : cases) {
        BuildListFixture build(kFullBuild);
        LevelManager::Instance()->OpenLevel(c.level);
        build.tw().Step();
        EXPECT_EQ(SaveData::CurrentLevel(), c.storedLevel) << c.level;
        EXPECT_EQ(build.ActiveIndex(), c.buildIndex) << c.level;
    }
}

TEST(LevelManager, WithoutSelectorOrTutorialLevelsStartAtTheirOwnIndex) {
    BuildListFixture build({"SplashScreen", "Alpha", "Beta"});
    LevelManager* levels = LevelManager::Instance();
    // Of the three scenes, the splash does not count as a level, which leaves two.
    EXPECT_EQ(levels->LevelCount(), 2);
    levels->OpenLevel(2);
    build.tw().Step();
    EXPECT_EQ(build.ActiveIndex(), 1) << "the splash takes no part in the index";
}

TEST(LevelManager, NextLevelWrapsFromTheLastSceneAndKeepsCounting) {
    BuildListFixture build(kFullBuild);
    // Index 7 is the last scene, so the next one wraps to the first level at 3 and not to the
    // splash at 0. The stored number goes from 5 to 6 regardless of the wrap, and the second call
    // moves on to 4 and 7.
    build.Open(7);
    SaveData::SetCurrentLevel(5);
    LevelManager::Instance()->NextLevel();
    build.tw().Step();
    EXPECT_EQ(build.ActiveIndex(), 3);
    EXPECT_EQ(SaveData::CurrentLevel(), 6);
    LevelManager::Instance()->NextLevel();
    build.tw().Step();
    EXPECT_EQ(build.ActiveIndex(), 4);
    EXPECT_EQ(SaveData::CurrentLevel(), 7);
}

TEST(LevelManager, RestartReloadsAndTheTutorialStoresLevelZero) {
    BuildListFixture build(kFullBuild);
    // Restart is expected to return to this same index, with no level number involved.
    build.Open(5);
    LevelManager::Instance()->Restart();
    build.tw().Step();
    EXPECT_EQ(build.ActiveIndex(), 5);
    LevelManager::Instance()->OpenTutorialLevel();
    build.tw().Step();
    EXPECT_EQ(build.ActiveIndex(), 2);
    EXPECT_EQ(SaveData::CurrentLevel(), 0);
    LevelManager::Instance()->OpenBuildIndex(6);
    build.tw().Step();
    EXPECT_EQ(build.ActiveIndex(), 6);
}

TEST(LevelManager, ABuildWithoutLevelsStoresTheNumberAndLoadsNothing) {
    BuildListFixture build({"SplashScreen", "LevelSelector", "Tutorial"});
    build.Open(1);
    LevelManager* levels = LevelManager::Instance();
    EXPECT_EQ(levels->LevelCount(), 0);
    // Stores 3 although there is no scene to open, and NextLevel then raises it to 4. With a level
    // count of zero the cycling must be skipped, as a remainder by zero is undefined. Restart
    // neither changes the number nor requests a load.
    levels->OpenLevel(3);
    levels->NextLevel();
    levels->Restart();
    EXPECT_FALSE(build.tw()->scenes().HasPendingLoad());
    EXPECT_EQ(SaveData::CurrentLevel(), 4);
}

TEST(LevelManager, GameFinishedLogsTheSecondsSinceTheSceneLoaded) {
    BuildListFixture build(kFullBuild);
    LevelManager* levels = LevelManager::Instance();
    // The manager would otherwise go away with its scene in Open below, and a new instance would
    // take its place. Keeping this one lets levels be read after the load.
    build.tw()->DontDestroyOnLoad(levels->sceneObject());
    build.tw().StepSeconds(1.0);
    build.Open(3);
    // The start time is taken when the scene loads, one second into the run, not when the manager
    // was created.
    EXPECT_NEAR(levels->levelStartTime, 1.0F, 1e-4F);
    build.tw().Step(150); // 2.5 s
    // The capture begins after the load, so the line logged for the finished game is the sole
    // entry.
    engine::LogCapture log;
    EventManager::TriggerEvent("OnGameFinished");
    ASSERT_EQ(log.Entries().size(), 1U);
    // Matches only the beginning, because the rest of the printed number may carry rounding from
    // adding up 150 steps.
    EXPECT_TRUE(log.Entries()[0].message.starts_with("LevelManager :: LevelCompleted : 2.5"))
        << log.Entries()[0].message;
}

TEST(LevelManager, StopsListeningWhenDisabled) {
    BuildListFixture build(kFullBuild);
    LevelManager* levels = LevelManager::Instance();
    // Disabling has to remove the subscription; the manager still exists here, so a leftover one
    // would log on the trigger below.
    levels->SetEnabled(false);
    engine::LogCapture log;
    EventManager::TriggerEvent("OnGameFinished");
    EXPECT_TRUE(log.Entries().empty());
}

// A free-running tween (no object to die with) and what became of it.
struct RunningTween {
    float value = 0.0F;
    int completions = 0;
    engine::TweenHandle handle;

    // The callbacks capture this, so the struct must stay in place and outlive the tween. The
    // tween is long enough that the half second or so a test steps through does not finish it,
    // which means any completion comes from the code under test.
    void Start() {
        handle = engine::Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0F, 10.0F)
                     .OnComplete([this] { ++completions; });
    }
};

TEST(LevelManager, LeavingForAnotherSceneStopsTweensWithoutCompletingThem) {
    struct Case {
        const char* name;
        std::function<void(LevelManager&)> leave;
        bool stopsTweens;
    };
    // The three methods marked true stop tweens, while OpenLevel and Restart let them run on
    // through the load.
    const Case cases[] = {
        {"NextLevel", [](LevelManager& levels) { levels.NextLevel(); }, true},
        {"OpenTutorialLevel", [](LevelManager& levels) { levels.OpenTutorialLevel(); }, true},
        {"OpenBuildIndex", [](LevelManager& levels) { levels.OpenBuildIndex(6); }, true},
        {"OpenLevel", [](LevelManager& levels) { levels.OpenLevel(2); }, false},
        {"Restart", [](LevelManager& levels) { levels.Restart(); }, false},
    };
    for (const Case& c : cases) {
        // Declared before the fixture so that it is destroyed after the world, whose steps write
        // into it through the callbacks.
        RunningTween tween;
        BuildListFixture build(kFullBuild);
        build.Open(4);
        LevelManager* levels = LevelManager::Instance();
        tween.Start();
        build.tw().Step(30);
        // Remembers how far the tween got in 30 steps. Being above zero proves that it was really
        // running before the scene is left.
        const float reached = tween.value;
        ASSERT_GT(reached, 0.0F) << c.name;
        c.leave(*levels);
        // Checked before the next step, so the stop has to happen inside the call itself and not
        // as a result of the scene load.
        EXPECT_EQ(tween.handle.IsActive(), !c.stopsTweens) << c.name;
        build.tw().Step(2);
        EXPECT_EQ(tween.completions, 0) << c.name << ": never completed";
        if (c.stopsTweens) {
            // Exact equality is right here, since a stopped tween no longer writes the value. Had
            // it been completed on stopping, the value would have jumped to its end.
            EXPECT_EQ(tween.value, reached) << c.name << ": stays where it was";
        } else {
            EXPECT_GT(tween.value, reached) << c.name << ": keeps running";
        }
    }
}

} // namespace
