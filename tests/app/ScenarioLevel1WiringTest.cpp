/*
 * Loads Level1 into a new world for each test and checks that the scene's objects are connected:
 * card counts unlock vehicles, taps open and close station panels, the camera manager holds the
 * level's camera, and station levels open the apron's stands. The card, panel and stand tests make
 * a change, step the world so the game can react, and then compare. The camera test calls the
 * manager and reads the result at once.
 */
#include "airside/aircraft/CardPlane.h"
#include "airside/aircraft/CardPlaneSO.h"
#include "airside/spots/ReservationSpot.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/panel/PanelUI.h"
#include "economy/stations/Workstation.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/camera/CameraManager.h"
#include "framework/camera/CameraObject.h"
#include "framework/data/SaveData.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::Object;
using leveltest::ScreenPointOfBody;
using leveltest::ScreenPointOfWorld;
using leveltest::StepUntil;
using leveltest::Tap;
using testsupport::TestWorld;
using VelmoraGame::CameraSystem::CameraManager;

// Follows the card's data to its vehicle without null checks, so both links must be set in the
// scene. The vehicle's key is what SaveData is asked about.
const VehicleSO& ModelOfCard(TestWorld& tw, std::string_view cardPath) {
    return *At<CardPlane>(tw, cardPath).cardPlaneSO->vehicleSO;
}

// The collection keeps counting while its menu is closed (the menu's object is switched off at start):
// a full first card unlocks the second model at once, and the Planes button lights its notice dot.
TEST(ScenarioLevel1Wiring, AFullCardUnlocksTheNextModelWhileThePlanesMenuIsClosed) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.StepSeconds(0.5);
    // Without this the test could pass with the menu open and prove nothing about counting while
    // it is closed.
    ASSERT_FALSE(Object(tw, "PlanesMenu").activeInHierarchy()) << "the menu is closed";
    const auto& card = At<CardPlane>(tw, "PlanesMenu/Window/Cards/Card1");
    const VehicleSO& first = ModelOfCard(tw, "PlanesMenu/Window/Cards/Card1");
    const VehicleSO& second = ModelOfCard(tw, "PlanesMenu/Window/Cards/Card2");
    ASSERT_TRUE(SaveData::IsVehicleUnlocked(first.key)) << "the first model is unlocked from the start";
    ASSERT_FALSE(SaveData::IsVehicleUnlocked(second.key));
    // The dot must start dark, so that finding it lit at the end can be put down to the unlock.
    EXPECT_FALSE(Object(tw, "Hud/PlanesButton/Warn").activeSelf());

    // Tests both sides of the threshold: with a needed count of 10, a count of 9 must leave the
    // second model locked and 10 must unlock it, each after a single step.
    SaveData::SetVehicleCount(first.key, card.cardPlaneSO->neededCount - 1);
    tw.Step();
    EXPECT_FALSE(SaveData::IsVehicleUnlocked(second.key)) << "one short of the card";
    SaveData::SetVehicleCount(first.key, card.cardPlaneSO->neededCount);
    tw.Step();

    EXPECT_TRUE(SaveData::IsVehicleUnlocked(second.key));
    EXPECT_TRUE(Object(tw, "Hud/PlanesButton/Warn").activeSelf()) << "the notice dot lights";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// One row of the table below: two taps in order, then the state expected of each panel after both.
// The name becomes part of the test's name.
struct PanelTapCase {
    const char* name;
    const char* firstTap;
    const char* secondTap;
    bool apronOpen;
    bool hangarOpen;
};

// A tap into the world closes the open station panel unless it opens that station's own; one panel
// is open at a time. Nullptr taps the ground beside the runway.
class ScenarioLevel1PanelTaps : public ::testing::TestWithParam<PanelTapCase> {};

// The screen position is worked out at the time of the call, so the second tap uses the view as it
// stands after the first one has played out.
glm::vec2 TapPoint(TestWorld& tw, const char* buildingPath) {
    return buildingPath ? ScreenPointOfBody(tw, Object(tw, buildingPath))
                        : ScreenPointOfWorld(tw, glm::vec3(-6.0F, 0.0F, 4.0F));
}

TEST_P(ScenarioLevel1PanelTaps, ATapElsewhereClosesTheOpenPanel) {
    const PanelTapCase& tapCase = GetParam();
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.StepSeconds(0.5);
    const PanelUI& apronPanel = *At<Workstation>(tw, "Apron").currentPanel;
    const PanelUI& hangarPanel = *At<Workstation>(tw, "Hangar").currentPanel;

    Tap(tw, TapPoint(tw, tapCase.firstTap));
    // Half a second passes after each tap, so the first panel's opening is under way or done
    // before the second tap arrives.
    tw.StepSeconds(0.5);
    Tap(tw, TapPoint(tw, tapCase.secondTap));
    tw.StepSeconds(0.5);

    // Both panels are checked in every case. For ApronThenHangar the apron's must be inactive with
    // its root off, and the hangar's active with its root on, which rules out two open panels.
    EXPECT_EQ(apronPanel.isActive, tapCase.apronOpen);
    EXPECT_EQ(hangarPanel.isActive, tapCase.hangarOpen);
    EXPECT_EQ(apronPanel.panel->activeSelf(), tapCase.apronOpen) << "a hidden panel's root goes off";
    EXPECT_EQ(hangarPanel.panel->activeSelf(), tapCase.hangarOpen);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// Each station is opened first once with a tap on the ground and once with a tap on the other
// station, so closing is tried in both directions. GoogleTest needs the generated names to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Level1, ScenarioLevel1PanelTaps,
    ::testing::Values(PanelTapCase{"ApronThenGround", "Apron/Building", nullptr, false, false},
                      PanelTapCase{"ApronThenHangar", "Apron/Building", "Hangar/Building", false, true},
                      PanelTapCase{"HangarThenApron", "Hangar/Building", "Apron/Building", true, false},
                      PanelTapCase{"HangarThenGround", "Hangar/Building", nullptr, false, false}),
    [](const ::testing::TestParamInfo<PanelTapCase>& info) { return std::string(info.param.name); });

// Whichever object wakes first, the camera manager knows the level's camera: it is current, can be
// switched by name and shaken.
TEST(ScenarioLevel1Wiring, TheCameraManagerManagesTheLevelsCamera) {
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.Step();
    CameraManager& cameras = *CameraManager::Instance();
    const auto& overview = At<VelmoraGame::CameraSystem::CameraObject>(tw, "Cameras/Overview");
    // Compares addresses, so the manager must hold this very component and not merely one with the
    // same name.
    EXPECT_EQ(cameras.currentCameraObject.Get(), &overview);

    EXPECT_TRUE(cameras.ShakeCurrentCamera(0.8F));
    EXPECT_FLOAT_EQ(overview.camera->noise.amplitudeGain, 0.8F);
    // The camera is already current here, so switching to it by name must still succeed and leave
    // its object on.
    EXPECT_TRUE(cameras.ActivateWithName("Overview"));
    EXPECT_TRUE(overview.camera->sceneObject().activeSelf());
}

// Every stand of the apron opens during play as the station earns its stars, as it would after a
// restart.
TEST(ScenarioLevel1Wiring, EveryApronStandOpensDuringPlay) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.StepSeconds(0.5);
    auto& apron = At<Workstation>(tw, "Apron");
    // The level is read again on each pass, so the loop ends only because AddLevel raises it. All
    // the levels are gained without a step in between.
    while (apron.currentLevel() < apron.MaxLevel()) {
        apron.AddLevel(true);
    }
    tw.StepSeconds(0.5);
    const auto& stands = At<ReservationSpotHandler>(tw, "Apron/Stands");
    // The fixed count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(stands.allSpots.size(), 3U);
    for (const auto& spot : stands.allSpots) {
        // Any state other than Locked will do, since an open stand may already be in use by this
        // time.
        EXPECT_NE(spot->currentState, ReservationSpotState::Locked) << spot->sceneObject().name();
        EXPECT_TRUE(spot->sceneObject().activeSelf()) << spot->sceneObject().name();
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

} // namespace
