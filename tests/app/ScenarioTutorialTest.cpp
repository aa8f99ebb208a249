/*
 * Plays a fresh install from the splash screen by letting the autoplayer act while the tests watch
 * from outside. The wait conditions double as recorders: on each check they note the tutorial
 * step, the first boarding aircraft and the scripted passenger's place, because these are gone or
 * changed once the wait ends. The first test then saves, drops its world and starts a second one
 * on the same directory, so only what reached the saves can carry over. The second test stays in
 * one world and looks only at the pace of progress.
 */
#include "airside/aircraft/Aircraft.h"
#include "airside/service/Marshaller.h"
#include "app/airport/Autoplayer.h"
#include "app/airport/GameReport.h"
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/Workstation.h"
#include "engine/core/Log.h"
#include "engine/persist/SaveSystem.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/app/LevelTestSupport.h"
#include "tutorial/steps/WaitBoardingPassenger.h"
#include "tutorial/system/TutorialManager.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::Object;
using leveltest::StepUntil;
using testsupport::TestWorld;
using VelmoraGame::TutorialSystem::TutorialManager;
using VelmoraGame::TutorialSystem::WaitBoardingPassenger;

// Builds a new snapshot on each call, so a report taken earlier keeps its numbers and can be
// compared with a later one.
nlohmann::json Report(TestWorld& tw) {
    nlohmann::json report;
    AddGameReport(report, &tw.world());
    return report;
}

// Answers whether the path resolves in the active scene now, for objects that come and go during
// play. An object that is merely switched off is a different question, asked through activeSelf.
bool Exists(TestWorld& tw, std::string_view path) {
    return tw->scenes().activeScene().FindByPath(path) != nullptr;
}

// A fresh install boots into the tutorial; the autoplayer follows the hand through every step: the
// scripted passenger boards the first aircraft, and the second marshaller is hired through the
// side-upgrade menu. The tutorial's end lets the Call Plane button and the passengers' arrivals go to
// work, sends the pilot off and the game goes on; the next start opens the first level with what was
// bought during the tutorial.
TEST(ScenarioTutorial, AFreshInstallIsWalkedThroughEveryStepAndTheNextStartOpensTheLevelWithItsProgress) {
    // Declared outside the inner block because both worlds use this directory: the first writes
    // it, the second reads it.
    testsupport::TempDir saves;
    int apronLevel = 0;
    {
        // Capturing begins before the world exists, so the counts of errors and warnings further
        // down also cover loading.
        engine::LogCapture log;
        TestWorld tw = LevelWorld(saves.path());
        ASSERT_TRUE(tw.LoadScene("SplashScreen"));
        Autoplayer::AddTo(tw.world());
        ASSERT_TRUE(StepUntil(
            tw, [&] { return tw->scenes().activeScene().name() == "Tutorial"; }, 5.0));
        // What the tutorial hands out later must start hidden, otherwise the checks for active
        // objects after the finish would prove nothing.
        EXPECT_FALSE(At<Marshaller>(tw, "Apron/Marshaller").sceneObject().activeSelf());
        EXPECT_FALSE(Object(tw, "Hud/CallPlaneButton").activeSelf());
        EXPECT_FALSE(Object(tw, "TutorialPassenger").activeSelf());
        TutorialManager& manager = At<TutorialManager>(tw, "Tutorial/TutorialManager");
        const int steps = static_cast<int>(manager.tutorialDatas.at(0).tutorials.size());
        const auto& boarding = At<WaitBoardingPassenger>(tw, "TutorialSteps/BoardFirst");
        // Held as a Ref and not as a plain reference, since the passenger leaves the scene on
        // boarding and the wait condition must be able to notice that through a null Get.
        const engine::Ref<engine::SceneObject> scripted(Object(tw, "TutorialPassenger"));
        // Minus one means no aircraft seen yet. A plain zero could not serve, as it is a possible
        // passenger count.
        int calledAtBoarding = -1;
        glm::vec3 lastSeen{0.0F};
        glm::vec3 door{0.0F};
        std::vector<int> seen;
        const bool finished = StepUntil(
            tw,
            [&] {
                // Adds an index only when it differs from the last one, so a step lasting many
                // frames counts once: -1, -1, 0, 0, 1 is kept as -1, 0, 1. This comes before the
                // return, so the index reached at the finish is recorded too.
                if (seen.empty() || seen.back() != manager.activeTutorialIndex) {
                    seen.push_back(manager.activeTutorialIndex);
                }
                // Runs once, on the first check that finds an aircraft in the boarding step. The
                // count is taken then because boarding goes on to change the aircraft's state, and
                // the door's position is kept for the distance check after the wait.
                if (const Aircraft* plane = boarding.aircraft.Get(); plane && calledAtBoarding < 0) {
                    calledAtBoarding = plane->passengerCount;
                    if (const engine::SceneObject* point = plane->boardingPoint.Get()) {
                        door = point->transform().position();
                    }
                }
                // Overwritten as long as the passenger exists, so the value left at the end is the
                // last place seen before it vanished.
                if (const engine::SceneObject* passenger = scripted.Get()) {
                    lastSeen = passenger->transform().position();
                }
                return SaveData::IsTutorialFinished();
            },
            300.0);
        ASSERT_TRUE(finished) << "stuck at step " << manager.activeTutorialIndex;
        std::vector<int> every;
        // The index runs from -1 before the first step to the number of steps after the last. With
        // three steps the expected list is -1, 0, 1, 2, 3, and a skipped or repeated step makes
        // the lists differ.
        for (int i = -1; i <= steps; ++i) {
            every.push_back(i);
        }
        EXPECT_EQ(seen, every) << "every step in turn, none skipped";
        EXPECT_EQ(calledAtBoarding, 1) << "the first aircraft calls the passenger who booked while it landed";
        EXPECT_LT(glm::distance(lastSeen, door), 1.0F) << "the passenger boards at the aircraft's door";
        EXPECT_EQ(log.Count("OnTutorialFinished: All set"), 1U);
        EXPECT_TRUE(At<Marshaller>(tw, "Apron/Marshaller").sceneObject().activeSelf());
        EXPECT_TRUE(Object(tw, "Hud/CallPlaneButton").activeSelf());
        EXPECT_FALSE(Object(tw, "TutorialCanvas/Bubble").activeSelf());
        EXPECT_FALSE(Object(tw, "TutorialCanvas/ButtonOverlay").activeSelf());
        EXPECT_FALSE(Object(tw, "TutorialCanvas/IrisOverlay").activeSelf());
        const nlohmann::json atFinish = Report(tw);
        EXPECT_EQ(atFinish["tutorialFinished"], true);
        EXPECT_EQ(atFinish["tutorialStep"], steps);
        EXPECT_FALSE(Exists(tw, "TutorialPassenger")) << "the scripted passenger boarded";
        EXPECT_GE(atFinish["counts"]["passengersBoarded"].get<int>(), 1);
        EXPECT_TRUE(SideUpgradeSystem::Instance()->IsPurchased(0)) << "the second marshaller is hired";
        EXPECT_TRUE(Exists(tw, "Pilots/Pilot"));
        apronLevel = At<Workstation>(tw, "Apron").currentLevel();
        EXPECT_GE(apronLevel, 2) << "a level was bought during the tutorial";

        // Two more minutes with the autoplayer still at work, to show that the game does not stall
        // once the tutorial lets go.
        tw.StepSeconds(120.0);
        const nlohmann::json later = Report(tw);
        EXPECT_GT(later["vehiclesCounted"].get<int>(), atFinish["vehiclesCounted"].get<int>() + 3);
        EXPECT_GT(later["levels"].get<int>(), atFinish["levels"].get<int>());
        EXPECT_GT(later["counts"]["passengersSpawned"].get<int>(), 0) << "the arrivals start at the end";
        EXPECT_TRUE(Object(tw, "ApronCrew/Marshaller2").activeSelf());
        EXPECT_FALSE(Exists(tw, "Pilots/Pilot")) << "the pilot went into the terminal";
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
        // Read again because upgrades may have been bought in those two minutes. The level at the
        // finish would be out of date for the comparison after the restart.
        apronLevel = At<Workstation>(tw, "Apron").currentLevel();
        ASSERT_TRUE(tw->saves().SaveAll());
    }
    // No autoplayer is added this time, so nothing buys upgrades and the levels found are the
    // stored ones.
    TestWorld tw = LevelWorld(saves.path());
    ASSERT_TRUE(tw.LoadScene("SplashScreen"));
    ASSERT_TRUE(StepUntil(
        tw, [&] { return tw->scenes().activeScene().name() == "Level1"; }, 5.0));
    tw.Step(2);
    EXPECT_EQ(At<Workstation>(tw, "Apron").currentLevel(), apronLevel);
    EXPECT_TRUE(At<Marshaller>(tw, "Apron/Marshaller").sceneObject().activeSelf());
    EXPECT_TRUE(SideUpgradeSystem::Instance()->IsPurchased(0));
    EXPECT_TRUE(Object(tw, "ApronCrew/Marshaller2").activeSelf());
}

// A new player's first ten minutes, played by the autoplayer from a fresh install: the tutorial is done
// and the first star earned within them.
TEST(ScenarioTutorial, TenMinutesFromAFreshInstallFinishTheTutorialAndEarnTheFirstStar) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("SplashScreen"));
    Autoplayer::AddTo(tw.world());
    double tutorialDone = -1.0;
    const bool star = StepUntil(
        tw,
        [&] {
            // Keeps the time of the first check that finds the tutorial finished. Later checks
            // leave it alone because it is no longer negative.
            if (tutorialDone < 0.0 && SaveData::IsTutorialFinished()) {
                tutorialDone = tw->time().time();
            }
            const StarSystem* stars = tw->FindObjectOfType<StarSystem>(true);
            // The null test covers the time before a scene with a star system is loaded, such as
            // the splash screen.
            return stars && stars->GetStar() >= 1;
        },
        600.0);
    EXPECT_TRUE(star) << Report(tw).dump();
    EXPECT_GT(tutorialDone, 0.0);
    // The star is earned without a change of scene: play goes on in the tutorial's scene, and
    // Level1 is opened by the next start.
    EXPECT_EQ(tw->scenes().activeScene().name(), "Tutorial");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

} // namespace
