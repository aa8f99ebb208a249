/*
 * Checks an aircraft's life from its first frame to the runway: arrival at a stand or bay,
 * boarding, luggage, timed service steps, the player's tap and the push-back. Tests call the
 * arrival triggers directly instead of flying the path, then step the game time past the durations
 * they gave the steps. Results are read from the aircraft's state, the stand, the vault and the
 * journal of announcements. Each test, and each case inside a loop, builds its own world so that
 * no vault, runway or journal content carries over.
 */
#include "airside/aircraft/RunwayManager.h"
#include "airside/service/Bus.h"
#include "airside/service/LuggageControl.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "tests/airside/aircraft/AircraftRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using aircrafttest::Arrived;
using aircrafttest::Prepare;
using aircrafttest::Sounds;
using aircrafttest::StationOptions;
using testsupport::TestWorld;

using Steps = std::vector<std::pair<std::string, float>>;
// Three seconds of service in total. The name "departing" matters, as finishing that step is what
// makes an aircraft ready; "refuel" is an ordinary step.
const Steps kRefuelThenDepart = {{"refuel", 1.0F}, {"departing", 2.0F}};

// Counts each matching entry instead of stopping at the first, because the runway list may hold
// the same aircraft twice.
int RunwayEntries(const Aircraft& aircraft) {
    int count = 0;
    for (const auto& entry : RunwayManager::Instance()->aircrafts) {
        count += entry.Get() == &aircraft ? 1 : 0;
    }
    return count;
}

TEST(Aircraft, InitializeStartsIncomingOnTheSpawnPathForItsStation) {
    TestWorld tw;
    Arrived run = Prepare(tw, kRefuelThenDepart);
    Aircraft& aircraft = *run.plane.aircraft;
    EXPECT_EQ(aircraft.currentAircraftState, AircraftState::Incoming);
    // Still on the spawn path: the stand's own incoming path is not in use yet on the first frame.
    EXPECT_EQ(run.plane.follower->path(), run.spawnPath);
    EXPECT_EQ(aircraft.targetSpot.Get(), run.station.spots.front());
    EXPECT_EQ(aircraft.targetWorkstation.Get(), run.station.station);
    ASSERT_EQ(aircraft.processes.size(), 2U);
    // The value is BuildPlane's default cruising speed, taken over from the follower.
    EXPECT_EQ(aircraft.speed, 6.0F) << "the follower's speed on the first frame";
}

// The apron flow without passengers or luggage service: boarding is skipped, the steps run at once,
// the aircraft is ready after "departing", and a tap pays, frees the stand and pushes back.
TEST(Aircraft, ApronArrivalWithNobodyWaitingRunsTheStepsAndATapDispatches) {
    TestWorld tw;
    Sounds sounds(tw);
    Arrived run = Prepare(tw, kRefuelThenDepart);
    Aircraft& aircraft = *run.plane.aircraft;
    ReservationSpotVehicle& stand = *run.station.spots.front();

    // With no airport or waiting area in this world, nobody can be called, so boarding and the
    // start of service fall within this one call.
    aircraft.TriggerArrivedAtApron();
    EXPECT_EQ(aircraft.currentAircraftState, AircraftState::Boarding);
    EXPECT_TRUE(aircraft.passengersDone);
    EXPECT_TRUE(aircraft.luggageDone) << "a stand without luggage service";
    EXPECT_EQ(run.journal->Names(), (std::vector<std::string>{"arrived", "arrived", "started refuel"}))
        << "boarding over, then service start";

    // Slightly longer than the ramp, so the speed has surely reached zero.
    tw.StepSeconds(0.6);
    EXPECT_EQ(run.plane.follower->speed(), 0.0F) << "stopped with the half-second ramp";
    // Now 1.6 seconds in: refuel ended at 1.0 and departing runs until 3.0, so the aircraft must
    // not be ready yet.
    tw.StepSeconds(1.0);
    EXPECT_EQ(aircraft.currentAircraftState, AircraftState::Boarding) << "only \"departing\" makes it ready";
    // At 3.6 seconds both steps are over.
    tw.StepSeconds(2.0);
    ASSERT_EQ(aircraft.currentAircraftState, AircraftState::Ready);
    EXPECT_EQ(run.station.vault->GetTotalMoneyValue(), 0.0F) << "becoming ready pays nothing";
    EXPECT_EQ(stand.currentState, ReservationSpotState::Busy);

    // Payment, freeing the stand and the change of path are checked without stepping time, so they
    // have to happen inside the tap.
    aircraft.OnClick();
    EXPECT_EQ(aircraft.currentAircraftState, AircraftState::Outgoing);
    EXPECT_EQ(run.station.vault->currentMoneyList.size(), 1U) << "one deposit";
    EXPECT_FLOAT_EQ(run.station.vault->GetTotalMoneyValue(), run.station.station->currentProfit());
    EXPECT_EQ(stand.currentState, ReservationSpotState::Available) << "the stand is free at once";
    EXPECT_EQ(run.plane.follower->path(), stand.outgoingSpline.Get());
    EXPECT_EQ(aircraft.directionMultiplier, -1.0F) << "a push-back";
    EXPECT_EQ(RunwayEntries(aircraft), 1);
    EXPECT_EQ(sounds.Plays(), 1U);
    tw.StepSeconds(0.6);
    // The cruising speed of 6 times the direction multiplier of -1, once the ramp has passed.
    EXPECT_FLOAT_EQ(run.plane.follower->speed(), -6.0F);
    EXPECT_TRUE(run.plane.follower->follow());
}

TEST(Aircraft, ATapDispatchesOnlyWhenReadyAndWhileTheVaultHasRoom) {
    struct Case {
        const char* name;
        AircraftState state;
        bool vaultFull;
        bool dispatched;
    };
    const Case cases[] = {
        {"incoming", AircraftState::Incoming, false, false},
        {"boarding", AircraftState::Boarding, false, false},
        {"maintenance", AircraftState::Maintenance, false, false},
        {"waiting", AircraftState::Waiting, false, false},
        {"outgoing", AircraftState::Outgoing, false, false},
        {"ready, vault full", AircraftState::Ready, true, false},
        {"ready, vault has room", AircraftState::Ready, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        Sounds sounds(tw);
        // Room for a single deposit, so one Increase is enough to fill the vault.
        Arrived run = Prepare(tw, kRefuelThenDepart, StationOptions{"Apron", {"Stand1"}, true, 1});
        Aircraft& aircraft = *run.plane.aircraft;
        if (c.vaultFull) {
            run.station.vault->Increase(5.0F);
            ASSERT_TRUE(run.station.station->IsVaultMaxed());
        }
        // Taken after the optional filling: 1 in the full case and 0 in the others. Only the last
        // case may add one.
        const std::size_t deposits = run.station.vault->currentMoneyList.size();
        // Forces the state without running any steps, so the tap is tested against that state
        // alone.
        aircraft.UpdatePlaneState(c.state);
        aircraft.OnClick();
        // A refused tap still clicks and plays its sound; what it must not do is pay, free the
        // stand or leave.
        EXPECT_EQ(run.journal->Count("clicked"), 1) << "every tap gives its feedback";
        EXPECT_EQ(sounds.Plays(), 1U);
        // Compares two truth values: exactly one "leaving" entry is wanted when dispatched, and
        // anything else when not.
        EXPECT_EQ(run.journal->Count("leaving") == 1, c.dispatched);
        EXPECT_EQ(run.station.vault->currentMoneyList.size(), deposits + (c.dispatched ? 1U : 0U));
        EXPECT_EQ(aircraft.currentAircraftState, c.dispatched ? AircraftState::Outgoing : c.state);
        EXPECT_EQ(run.station.spots.front()->currentState,
                  c.dispatched ? ReservationSpotState::Available : ReservationSpotState::Busy);
    }
}

TEST(Aircraft, WithoutADepartingStepItNeverBecomesReadyAndStays) {
    TestWorld tw;
    Arrived run = Prepare(tw, {{"refuel", 1.0F}, {"clean", 1.0F}});
    Aircraft& aircraft = *run.plane.aircraft;
    aircraft.TriggerArrivedAtApron();
    // The two steps need two seconds, so five leave ample time for a wrong change to ready to
    // show.
    tw.StepSeconds(5.0);
    EXPECT_EQ(run.journal->Count("finished clean"), 1);
    EXPECT_EQ(aircraft.currentAircraftState, AircraftState::Boarding);
    aircraft.OnClick();
    EXPECT_EQ(run.journal->Count("leaving"), 0);
    EXPECT_EQ(run.station.spots.front()->currentState, ReservationSpotState::Busy);
}

// Seated passengers are called, each boarded one counts 1 of n, 2 of n, ... against the number that
// answered; the service starts only once the last has boarded.
TEST(Aircraft, BoardingCountsEachPassengerAgainstThoseWhoAnsweredTheCall) {
    TestWorld tw;
    // Seated before the aircraft exists, so they are waiting when it arrives.
    const std::vector<Passenger*> seated = aircrafttest::SeatPassengers(tw, 3);
    Arrived run = Prepare(tw, kRefuelThenDepart, {}, 5);
    Aircraft& aircraft = *run.plane.aircraft;
    aircraft.TriggerArrivedAtApron();

    // The smaller of seats and waiting passengers counts: 5 and 3 give 3.
    EXPECT_EQ(aircraft.PassengerCount(), 3) << "five seats on board, three passengers waiting";
    EXPECT_EQ(aircraft.currentPassengerCount, 0);
    EXPECT_FALSE(aircraft.passengersDone);
    EXPECT_EQ(run.plane.counterText->text, "0/3");
    // A single "arrived" so far; the other two follow when boarding ends and when service starts.
    EXPECT_EQ(run.journal->Names(), std::vector<std::string>{"arrived"});
    for (const Passenger* passenger : seated) {
        EXPECT_FALSE(passenger->seat->isOccupied) << "called passengers leave their seats";
    }
    tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(run.plane.counter->transform().localScale().x, 1.0F) << "the counter is shown";

    const std::vector<std::string> expected = {"1/3", "2/3", "3/3"};
    for (std::size_t i = 0; i < seated.size(); ++i) {
        // Completes one passenger's boarding at once, without the walk to the door. The counter
        // and journal are read straight afterwards, so both must change within the call.
        seated[i]->InitDestroy();
        EXPECT_EQ(run.plane.counterText->text, expected[i]);
        EXPECT_EQ(run.journal->Count("boarded"), static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(aircraft.passengersDone);
    // The expected number falls back to 0 when boarding is over, while the number on board stays
    // at 3.
    EXPECT_EQ(aircraft.PassengerCount(), 0);
    EXPECT_EQ(aircraft.currentPassengerCount, 3);
    EXPECT_EQ(run.journal->Count("arrived"), 3) << "at arrival, when boarding is over, at service start";
    EXPECT_EQ(run.journal->Count("started refuel"), 1);
    tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(run.plane.counter->transform().localScale().x, 0.0F) << "hidden again";
}

TEST(Aircraft, AModelTakesOnNoMorePassengersThanItHasSeats) {
    TestWorld tw;
    aircrafttest::SeatPassengers(tw, 4);
    // The reverse of the previous test: four are waiting for two seats, so the seats set the
    // limit.
    Arrived run = Prepare(tw, kRefuelThenDepart, {}, 2);
    run.plane.aircraft->TriggerArrivedAtApron();
    EXPECT_EQ(run.plane.aircraft->PassengerCount(), 2);
    EXPECT_EQ(run.plane.counterText->text, "0/2");
}

TEST(Aircraft, AnUnlockedLuggageServiceHoldsTheServiceUntilTheLuggageIsDone) {
    struct Case {
        const char* name;
        bool withPassenger;
    };
    // Boarding ends in two ways, at once with nobody waiting or with the last passenger. Neither
    // may start the service while luggage is still open.
    for (const Case c : {Case{"nobody waiting", false}, Case{"one passenger", true}}) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        const std::vector<Passenger*> seated = aircrafttest::SeatPassengers(tw, c.withPassenger ? 1 : 0);
        Arrived run = Prepare(tw, kRefuelThenDepart, {}, 4);
        auto* luggage = tw->CreateObject("Luggage").AddComponent<LuggageControl>();
        ReservationSpotVehicle& stand = *run.station.spots.front();
        // The service is attached after Prepare but before arrival, which is when the aircraft
        // asks the stand for it.
        stand.luggageControl = luggage;
        Aircraft& aircraft = *run.plane.aircraft;

        aircraft.TriggerArrivedAtApron();
        EXPECT_FALSE(aircraft.luggageDone);
        // Arrival has put the stand on the luggage service's target list, once.
        ASSERT_EQ(luggage->targets.size(), 1U);
        EXPECT_EQ(luggage->targets.front().Get(), &stand);
        for (Passenger* passenger : seated) {
            passenger->InitDestroy();
        }
        EXPECT_TRUE(aircraft.passengersDone);
        // Time alone must not start the service.
        tw.StepSeconds(1.0);
        EXPECT_EQ(run.journal->Count("started refuel"), 0) << "the bags are not loaded yet";

        aircraft.LuggageDone();
        // Luggage was the last open condition, so the steps begin inside LuggageDone, with no
        // frame in between.
        EXPECT_EQ(run.journal->Count("started refuel"), 1);
    }
}

TEST(Aircraft, ALockedLuggageServiceCountsAsDone) {
    TestWorld tw;
    Arrived run = Prepare(tw, kRefuelThenDepart);
    engine::SceneObject& service = tw->CreateObject("Luggage");
    auto* luggage = service.AddComponent<LuggageControl>();
    luggage->SetEnabled(false);
    // Confirms that the disabled service really reads as locked before the test relies on it.
    ASSERT_TRUE(luggage->isLock);
    run.station.spots.front()->luggageControl = luggage;
    run.plane.aircraft->TriggerArrivedAtApron();
    EXPECT_TRUE(run.plane.aircraft->luggageDone);
    // A locked service is not even given the stand as a target, and the steps start on arrival.
    EXPECT_TRUE(luggage->targets.empty());
    EXPECT_EQ(run.journal->Count("started refuel"), 1);
}

// At a bay the aircraft waits for a repairman: the steps do not start, the spot is marked for repair.
TEST(Aircraft, BayArrivalWaitsForARepairman) {
    TestWorld tw;
    Arrived run = Prepare(tw, kRefuelThenDepart, StationOptions{"Hangar", {"Bay1"}, true, 3});
    Aircraft& aircraft = *run.plane.aircraft;
    ReservationSpotVehicle& bay = *run.station.spots.front();
    aircraft.TriggerArrivedAtBay();
    EXPECT_EQ(aircraft.currentAircraftState, AircraftState::Maintenance);
    EXPECT_EQ(bay.aircraft.Get(), &aircraft);
    EXPECT_TRUE(bay.IsReadyToRepair());
    EXPECT_EQ(run.journal->Names(), std::vector<std::string>{"arrived"});
    // As long as both steps together, so a sequence started by mistake would show in the journal.
    tw.StepSeconds(3.0);
    EXPECT_EQ(run.journal->Count("started refuel"), 0);
    EXPECT_EQ(run.plane.follower->speed(), 0.0F);

    // Takes the repairman's part. The steps last 3.0 seconds, so 3.1 carries the aircraft to
    // ready.
    aircraft.StartProcessSequence();
    tw.StepSeconds(3.1);
    EXPECT_EQ(aircraft.currentAircraftState, AircraftState::Ready);
}

TEST(Aircraft, ABusBodyRocksOnTheWayToABayAndStopsThere) {
    struct Case {
        const char* spot;
        bool rocks;
    };
    // The last case shows that the match on "Bay" depends on upper and lower case: "bay3" counts
    // as an ordinary stand.
    for (const Case c : {Case{"Bay2", true}, Case{"Stand2", false}, Case{"bay3", false}}) {
        SCOPED_TRACE(c.spot);
        TestWorld tw;
        aircrafttest::Station station =
            aircrafttest::BuildStation(tw.world(), StationOptions{"S", {c.spot}, true, 3});
        // Assembled by hand instead of through Prepare, because the bus body has to hang under the
        // plane before Initialize looks for it.
        aircrafttest::Plane plane = aircrafttest::BuildPlane(tw.world());
        engine::SceneObject& body = tw->CreateObject("Body");
        body.transform().SetParent(&plane.object->transform(), false);
        auto* bus = body.AddComponent<Bus>();
        engine::SplinePath& path = aircrafttest::AddPath(tw.world(), "Road", {{0, 0, 0}, {9, 0, 0}});
        plane.aircraft->Initialize(*station.spots.front(), path,
                                   &aircrafttest::AddGroup(tw.world(), "g", {{"departing", 1.0F}}),
                                   *station.station);
        EXPECT_EQ(plane.aircraft->bus.Get(), bus);
        EXPECT_EQ(bus->isShaking, c.rocks);
        // Called for the stands too, where the body was never rocking and has to stay still.
        plane.aircraft->TriggerArrivedAtBay();
        EXPECT_FALSE(bus->isShaking);
    }
}

TEST(Aircraft, RunwayListsItAtEachDepartureAndDropsOneEntryAtTheEnd) {
    TestWorld tw;
    Arrived run = Prepare(tw, {{"departing", 0.5F}});
    Aircraft& aircraft = *run.plane.aircraft;
    // One entry by hand and one from the tap make two.
    RunwayManager::Instance()->AddAircraftToRunway(aircraft);
    aircraft.TriggerArrivedAtApron();
    tw.StepSeconds(0.6);
    aircraft.OnClick();
    EXPECT_EQ(RunwayEntries(aircraft), 2) << "no check for duplicates";
    // Being listed does not by itself make the runway busy, even with two entries.
    EXPECT_FALSE(RunwayManager::Instance()->IsRunwayBusy());
    // Removes one entry, not each entry of this aircraft, so 2 becomes 1.
    aircraft.ApproachFinalDestination();
    EXPECT_EQ(RunwayEntries(aircraft), 1);
    EXPECT_EQ(run.journal->Count("final"), 1);
}

} // namespace
