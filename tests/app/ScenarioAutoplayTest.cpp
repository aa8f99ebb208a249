/*
 * Plays the shipped level in a test world and checks that stands, aircraft, vaults and saved
 * counts agree along the way. The ScenarioLevelRoad tests follow one vehicle at a time, through
 * the apron or the maintenance bay, and do the player's taps themselves. The ScenarioAutoplay
 * tests mostly leave the input to the Autoplayer and judge the outcome by totals from the game
 * report. Waits for a state go through StepUntil with a time limit, so a stuck vehicle fails the
 * test instead of hanging it. The last test runs the airport program itself and compares the
 * report it writes with its timeline.
 */
#include "airside/aircraft/Aircraft.h"
#include "airside/service/Marshaller.h"
#include "airside/service/Repairman.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/vehicles/VehicleSO.h"
#include "app/airport/Autoplayer.h"
#include "app/airport/GameReport.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/anim/Animator.h"
#include "engine/app/CommandLine.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/app/AirportProcess.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::ScreenPointOfBody;
using leveltest::StepUntil;
using leveltest::Tap;
using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// Builds a new report from the world as it stands at the call, so tests call it again after
// stepping on instead of keeping an old one.
nlohmann::json Report(TestWorld& tw) {
    nlohmann::json report;
    AddGameReport(report, &tw.world());
    return report;
}

// The one aircraft in the world that is not parked at the maintenance bay.
Aircraft* ApronAircraft(TestWorld& tw) {
    for (Aircraft* aircraft : tw->FindObjectsOfType<Aircraft>(true)) {
        if (aircraft->reservationID == "apron") {
            return aircraft;
        }
    }
    return nullptr;
}

// Counts the vehicle count events from the moment Listen is called. The listener keeps this
// object's address, so the probe must stay in place and outlive the events it hears.
class CountProbe {
public:
    int changes = 0;
    void Listen() {
        EventManager::StartListening("OnVehicleCountChanged",
                                     engine::Listener<>::Function([this] { ++changes; }));
    }
};

// The level's own road, driven by a player's key press and tap: the R shortcut brings an aircraft to
// the free stand; it lands, leaves the runway for its stand, is served, becomes ready, is dispatched by a
// tap through the main camera, pushes back, takes off, counts into the collection and is gone. The
// apron's marshaller is sent off duty first, so that only the shortcut asks for aircraft.
TEST(ScenarioLevelRoad, OneAircraftRunsTheLevelsWholeRoadFromTheShortcutToItsEnd) {
    engine::LogCapture log;
    // Declared before the world, the probe is destroyed after it, so an event raised while the
    // world goes down still finds it.
    CountProbe probe;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    At<Marshaller>(tw, "Apron/Marshaller").sceneObject().SetActive(false);
    probe.Listen();
    // Four seconds pass with nobody asking for aircraft. The stand has to be free still, or the
    // key press below would prove nothing.
    tw.StepSeconds(4.0);
    auto& stand = At<ReservationSpotVehicle>(tw, "Apron/Stands/Stand1");
    auto& vault = At<Vault>(tw, "Apron/Vault");
    const auto& apron = At<Workstation>(tw, "Apron");
    ASSERT_EQ(stand.currentState, ReservationSpotState::Available);
    EXPECT_EQ(Report(tw)["levels"], 3) << "the three stations start at level 1";

    auto* input = tw->GetSystem<engine::InputSystem>();
    input->TapKey(engine::Key::R);
    tw.Step(2);
    Aircraft* spawned = ApronAircraft(tw);
    ASSERT_NE(spawned, nullptr) << "the shortcut asked for an aircraft";
    // The plain pointer is good only while the aircraft lives. The Ref turns false once it is
    // destroyed, which is how the end of the road is noticed.
    const engine::Ref<Aircraft> aircraft(*spawned);
    EXPECT_EQ(spawned->sceneObject().name(), "Aircraft Stand1");
    EXPECT_EQ(stand.currentState, ReservationSpotState::Busy);
    ASSERT_NE(spawned->vehicleSO, nullptr);
    // The aircraft's looks hang under its Gfx child, under the template name its vehicle data
    // gives.
    EXPECT_NE(tw->Find("Aircraft Stand1/Gfx/" + spawned->vehicleSO->templateObject), nullptr);

    engine::SplineFollower& follower = *spawned->splineFollower;
    // The path the follower is on tells which leg of the road the aircraft has reached; paths are
    // compared by address, so it has to be the level's own Taxi1 object.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return follower.path() == &At<engine::SplinePath>(tw, "Roads/Taxi1"); }, 30.0))
        << "left the runway for the stand's taxiway";
    ASSERT_TRUE(StepUntil(
        tw, [&] { return spawned->currentAircraftState == AircraftState::Boarding; }, 20.0));
    // Boarding and the stand's service take about 20 s with nobody seated yet to call.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return spawned->currentAircraftState == AircraftState::Ready; }, 30.0));
    // Being served pays nothing yet. The single payment checked further down arrives with the
    // dispatch.
    EXPECT_TRUE(vault.currentMoneyList.empty());

    const glm::vec3 screen =
        engine::Camera::main(tw.world())->WorldToScreenPoint(spawned->transform().position());
    // A point behind the camera would project to a mirrored place on the screen, so the depth is
    // checked before x and y are used for the tap.
    ASSERT_GT(screen.z, 0.0F) << "the stand is in front of the camera";
    input->Tap({screen.x, screen.y});
    tw.Step(2);
    EXPECT_EQ(spawned->currentAircraftState, AircraftState::Outgoing) << "the tap's ray reached it";
    ASSERT_EQ(vault.currentMoneyList.size(), 1U);
    EXPECT_FLOAT_EQ(vault.currentMoneyList.front(), apron.currentProfit());
    // The stand is free again as soon as the aircraft is sent off, not when it has left the
    // airport, so another could be asked for while this one is still taxiing.
    EXPECT_EQ(stand.currentState, ReservationSpotState::Available);

    ASSERT_TRUE(StepUntil(
        tw, [&] { return follower.path() == &At<engine::SplinePath>(tw, "Roads/Departure"); }, 20.0));
    // The key is copied and the count read while the aircraft still exists; after the next wait
    // spawned points to a destroyed object and must not be used.
    const std::string model = spawned->vehicleSO->key;
    const int countBefore = SaveData::GetVehicleCount(model);
    ASSERT_TRUE(StepUntil(
        tw, [&] { return !aircraft; }, 60.0))
        << "took off, shrank and was destroyed";
    EXPECT_EQ(SaveData::GetVehicleCount(model), countBefore + 1);
    // One event for the whole road: landing, service and dispatch raise none of their own.
    EXPECT_EQ(probe.changes, 1);
    EXPECT_EQ(Report(tw)["vehiclesCounted"], 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// The maintenance bay is sent a vehicle on its own; it waits there for its repair. The level's
// repairman is sent off duty first, so that nobody takes the job.
TEST(ScenarioLevelRoad, TheBayTimerSendsAVehicleThatWaitsAtTheBay) {
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    At<Repairman>(tw, "Hangar/Repairman").sceneObject().SetActive(false);
    auto& bay = At<ReservationSpotVehicle>(tw, "Hangar/Bays/Bay1");
    // The bay is taken as soon as a vehicle is on its way, so Busy comes within two seconds, while
    // readyToRepair has to wait for the arrival and gets up to 40.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return bay.currentState == ReservationSpotState::Busy; }, 2.0));
    ASSERT_TRUE(StepUntil(
        tw, [&] { return bay.readyToRepair; }, 40.0));
    const Aircraft* vehicle = bay.aircraft.Get();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->currentAircraftState, AircraftState::Maintenance);
    // The next test allows six seconds for a repair in progress, so a vehicle that got ready
    // without a repairman would show within these fifteen.
    tw.StepSeconds(15.0);
    EXPECT_EQ(vehicle->currentAircraftState, AircraftState::Maintenance) << "its steps wait for a repairman";
    EXPECT_TRUE(bay.readyToRepair);
}

// The bay's whole job: the level's repairman takes the waiting vehicle's job, goes to the bay's work
// point beside it and works there; the vehicle becomes ready, and a tap dispatches it and pays the
// Hangar's vault. The repairman then goes back to wait for the next vehicle.
TEST(ScenarioLevelRoad, TheRepairmanServesTheBayVehicleWhichPaysTheHangarWhenDispatched) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    auto& bay = At<ReservationSpotVehicle>(tw, "Hangar/Bays/Bay1");
    auto& repairman = At<Repairman>(tw, "Hangar/Repairman");
    auto& vault = At<Vault>(tw, "Hangar/Vault");
    const auto& hangar = At<Workstation>(tw, "Hangar");
    const engine::SceneObject* workPoint = bay.workPoint.Get();
    ASSERT_NE(workPoint, nullptr);
    const engine::SceneObject* vfx = repairman.workVfx.Get();
    ASSERT_NE(vfx, nullptr);
    // The wait point's position is taken before any job starts and compared with the repairman's
    // own at the end, to tell that he came back.
    const glm::vec3 home = repairman.waitPoint->transform().position();
    EXPECT_FALSE(vfx->activeSelf());

    ASSERT_TRUE(StepUntil(
        tw,
        [&] {
            // The bay may hold no aircraft before the vehicle comes, so the pointer is tested
            // before its state is read.
            const Aircraft* arrived = bay.aircraft.Get();
            return arrived && arrived->currentAircraftState == AircraftState::Maintenance;
        },
        40.0))
        << "a vehicle arrived at the bay";
    Aircraft* vehicle = bay.aircraft.Get();
    // As in the apron test, the Ref tells when the vehicle is gone, while the plain pointer serves
    // only until then.
    const engine::Ref<Aircraft> parked(*vehicle);
    // The work effect is switched on while the repairman works, so it serves as the sign that he
    // has arrived and begun. The checks that follow look at that same moment, before the repair is
    // done.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return vfx->activeSelf(); }, 3.0))
        << "the repairman took the job";
    // Taking the job clears the flag, although the vehicle stays in Maintenance until the work is
    // finished.
    EXPECT_FALSE(bay.readyToRepair);
    EXPECT_TRUE(repairman.animator->GetBool("Work"));
    const glm::vec3 at = repairman.transform().position();
    EXPECT_LT(glm::length(at - workPoint->transform().position()), 0.01F);
    // Height is left out of the distance: only x and z count, so a vehicle whose origin lies above
    // or below the repairman's feet does not distort it.
    const glm::vec3 offset = at - vehicle->transform().position();
    EXPECT_LT(glm::length(glm::vec2(offset.x, offset.z)), 5.0F) << "works beside the parked vehicle";
    EXPECT_EQ(vehicle->currentAircraftState, AircraftState::Maintenance);

    ASSERT_TRUE(StepUntil(
        tw, [&] { return vehicle->currentAircraftState == AircraftState::Ready; }, 6.0));
    // The vault is looked at between ready and tap, so the one payment found afterwards can only
    // come from the dispatch.
    EXPECT_TRUE(vault.currentMoneyList.empty()) << "a ready vehicle pays when dispatched";
    Tap(tw, ScreenPointOfBody(tw, vehicle->sceneObject()));
    EXPECT_EQ(vehicle->currentAircraftState, AircraftState::Outgoing) << "the tap's ray reached it";
    ASSERT_EQ(vault.currentMoneyList.size(), 1U);
    EXPECT_FLOAT_EQ(vault.currentMoneyList.front(), hangar.currentProfit());

    // Both conditions are needed: the effect goes off when the work ends, while the repairman may
    // still be at the bay, and his position alone says nothing about the work.
    ASSERT_TRUE(StepUntil(
        tw,
        [&] { return !vfx->activeSelf() && glm::length(repairman.transform().position() - home) < 0.01F; },
        6.0))
        << "back at its wait point";
    EXPECT_FALSE(repairman.animator->GetBool("Work"));
    ASSERT_TRUE(StepUntil(
        tw, [&] { return !parked; }, 60.0))
        << "the dispatched vehicle left and was gone";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// The autoplayer's whole game through the input: aircraft asked for, served, dispatched and counted,
// vaults collected, dirty cabins ordered cleaned and station levels bought.
TEST(ScenarioAutoplay, TheLevelPlaysItselfThroughTheInput) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    Autoplayer::AddTo(tw.world());
    auto& hangarVault = At<Vault>(tw, "Hangar/Vault");
    int hangarPayments = 0;
    float hangarCollected = 0.0F;
    // Payments and collections are tallied as they happen, because the vault's contents at the end
    // would not tell how much had passed through it.
    hangarVault.OnVaultIncreased.Add(engine::Listener<int>::Function([&](int) { ++hangarPayments; }));
    hangarVault.OnVaultCollected.Add(
        engine::Listener<float>::Function([&](float total) { hangarCollected += total; }));
    // Money is compared for a difference only, since the autoplayer both earns and spends and may
    // end with more or less than it began with.
    const float startMoney = SaveData::Money();
    tw.StepSeconds(150.0);
    const nlohmann::json report = Report(tw);
    EXPECT_GT(report["vehiclesCounted"].get<int>(), 1);
    // The three stations start at level 1 each, which makes 3, so a total of 4 or more needs at
    // least one bought level.
    EXPECT_GT(report["levels"].get<int>(), 3) << "a station level was bought";
    EXPECT_NE(report["money"].get<float>(), startMoney);
    EXPECT_GT(hangarPayments, 1) << "the repaired bay vehicles were dispatched";
    EXPECT_GT(hangarCollected, 0.0F) << "the Hangar's full vault was collected";
    EXPECT_GE(report["counts"]["toiletVisits"].get<int>(), 5) << "customers took the toilets";
    EXPECT_GE(report["counts"]["cabinsCleaned"].get<int>(), 3) << "the dirty cabins were tapped and cleaned";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// A finished level's completion panel covers the screen: the autoplayer closes it like a player and
// goes on serving aircraft.
TEST(ScenarioAutoplay, TheCompletionPanelIsClosedAndPlayGoesOn) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    Autoplayer::AddTo(tw.world());
    tw.StepSeconds(1.0);
    StarSystem& stars = *StarSystem::Instance();
    // Stars are added directly, as many as the last entry of levelStarCounts, so the panel opens
    // on the next frame without playing the level through.
    stars.AddStar(stars.levelStarCounts.back());
    tw.Step();
    ASSERT_TRUE(leveltest::Object(tw, "CompletePanel").activeSelf());
    // The count is taken with the panel still open; a higher one after the 90 seconds shows that
    // aircraft are served again once it is closed.
    const int counted = Report(tw)["vehiclesCounted"].get<int>();
    tw.StepSeconds(2.0);
    EXPECT_FALSE(leveltest::Object(tw, "CompletePanel").activeSelf());
    tw.StepSeconds(90.0);
    EXPECT_GT(Report(tw)["vehiclesCounted"].get<int>(), counted);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// A line that does not parse gives an empty result, and the error text is shown with the failure.
// The second parse, without the flag, shows that autoplay is off unless asked for.
TEST(ScenarioAutoplay, TheCommandLineTakesTheFlag) {
    std::string error;
    const auto line = engine::CommandLine::Parse({"--headless", "--autoplay"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->autoplay);
    EXPECT_FALSE(engine::CommandLine::Parse({"--headless"}, error)->autoplay);
    EXPECT_NE(engine::CommandLine::Usage().find("--autoplay"), std::string::npos);
}

// Runs the program with a temporary directory for its saves, so that progress from another run
// does not count here, and then reads back the two files it was told to write there.
TEST(ScenarioAutoplay, TheAirportBinaryReportsTheAutoplayedRun) {
    testsupport::TempDir saves;
    const auto report = saves.path() / "report.json";
    const auto timeline = saves.path() / "timeline.csv";
    const airporttest::RunResult run = airporttest::RunAirport(
        "--headless --autoplay --scene Level1 --seconds 180 --save-dir " + saves.path().string() +
        " --report " + report.string() + " --timeline " + timeline.string());
    // The exit code comes first: after a failed run there may be no report to parse, and the
    // program's output says more than a parse error would.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream stream(report);
    const nlohmann::json json = nlohmann::json::parse(stream);
    EXPECT_EQ(json["scene"], "Level1");
    EXPECT_GT(json["vehiclesCounted"].get<int>(), 0);
    EXPECT_GT(json["levels"].get<int>(), 3);
    EXPECT_GE(json["stars"].get<int>(), 1) << "the first star comes within three minutes";
    EXPECT_GE(json["counts"]["purchases"].get<int>(), 1) << "the first expansion costs next to nothing";
    EXPECT_GE(json["counts"]["sideUpgrades"].get<int>(), 1) << "the second marshaller is hired early";
    EXPECT_GE(json["counts"]["tasksClaimed"].get<int>(), 1);
    EXPECT_GE(json["counts"]["curbCars"].get<int>(), 10) << "cars keep stopping at the curb";
    EXPECT_GE(json["counts"]["subwayArrivals"].get<int>(), 1);
    EXPECT_EQ(json["errors"], 0);
    EXPECT_EQ(json["stateHash"].get<std::string>().size(), 16U);

    // One row a game minute from the start, the last one agreeing with the report.
    std::ifstream csv(timeline);
    std::vector<std::string> rows;
    for (std::string line; std::getline(csv, line);) {
        rows.push_back(line);
    }
    ASSERT_EQ(rows.size(), 5U) << "the header and the minutes 0, 1, 2 and 3";
    // rfind with position 0 matches at the start of the row only, so a result of 0 means the row
    // begins with this text. Columns after the seven named ones are left open.
    EXPECT_EQ(rows[0].rfind("gameSeconds,money,levels,stars,tasksClaimed,purchases,sideUpgrades", 0), 0U);
    EXPECT_EQ(rows[1].rfind("0,", 0), 0U);
    EXPECT_EQ(rows[4].rfind("180,", 0), 0U);
    std::vector<std::string> last;
    // Splits the last row at its commas; the positions follow the header, so 2 is levels, 3 is
    // stars and 5 is purchases.
    std::stringstream cells(rows[4]);
    for (std::string cell; std::getline(cells, cell, ',');) {
        last.push_back(cell);
    }
    // The seven columns of the header have to be there before the cells are read by index, or a
    // short row would be read past its end.
    ASSERT_GE(last.size(), 7U);
    EXPECT_EQ(std::stoi(last[2]), json["levels"].get<int>());
    EXPECT_EQ(std::stoi(last[3]), json["stars"].get<int>());
    EXPECT_EQ(std::stoi(last[5]), json["counts"]["purchases"].get<int>());
}

} // namespace
