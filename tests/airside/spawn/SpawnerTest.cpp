/*
 * Exercises the spawner that turns a mapping of id, category, station, template and path into a
 * vehicle heading for a reserved spot. Airfield builds three stations and an inactive spawner, so
 * a test can still alter mappings or stations before Open lets it run. Spawns are then asked for
 * by direct call, by id, by key or by the spawner's own bay timer. Two pieces of state decide the
 * outcome: whether the station has a free spot, and the newlySpawned cooldown, which holds back
 * aircraft but not cars.
 */
#include "airside/spawn/Spawner.h"
#include "airside/aircraft/RunwayManager.h"
#include "airside/traffic/Car.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "framework/data/SaveData.h"
#include "tests/airside/aircraft/AircraftRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using aircrafttest::Station;
using aircrafttest::StationOptions;
using testsupport::TestWorld;

// Describes a vehicle with a follower, a vehicle component of the given type and a child for its
// graphics. The "#" strings refer to parts of the object by its name, so the same name has to be
// used in all of them.
nlohmann::json VehicleTemplate(const std::string& name, const std::string& type, bool active) {
    // The depth of the braces matters: nlohmann turns a list of pairs that begin with a string
    // into an object, and the extra level around those makes an array, which components and
    // children need.
    return {{"name", name},
            {"active", active},
            {"components",
             {{{"type", "SplineFollower"}, {"speed", 6}},
              {{"type", type},
               {"splineFollower", "#" + name + ":SplineFollower"},
               {"gfx", "#" + name + "/Gfx"}}}},
            {"children", {{{"name", "Gfx"}}}}};
}

// An airport with an apron (three stands), a maintenance hangar (one bay) and a rental lot (two
// places), each mapped in the spawner, which stands at (5, 0, 7) and has not had its first frame yet.
struct Airfield {
    Station apron;
    Station hangar;
    Station rental;
    Spawner* spawner = nullptr;
    engine::SplinePath* runway = nullptr;
    ProcessGroup* group = nullptr;

    // Only the hangar's triggerable flag is a parameter. The apron starts triggerable and the
    // rental lot does not, which the random category tests count on.
    Airfield(TestWorld& tw, bool hangarTriggerable = true) {
        apron = aircrafttest::BuildStation(tw.world(),
                                           StationOptions{"Apron", {"Stand1", "Stand2", "Stand3"}, true, 3});
        hangar =
            aircrafttest::BuildStation(tw.world(), StationOptions{"Hangar", {"Bay1"}, hangarTriggerable, 3});
        rental = aircrafttest::BuildStation(tw.world(), StationOptions{"Rental", {"Lot1", "Lot2"}, false, 3});
        // The path and the process group must exist before the mappers are built below, because
        // Mapper copies both pointers from the fields.
        runway = &aircrafttest::AddPath(tw.world(), "Runway", {{-40, 0, 0}, {0, 0, 0}});
        group = &aircrafttest::AddGroup(tw.world(), "service", {{"departing", 1.0F}});
        // Aircraft come from an inactive template and cars from an active one, so a new aircraft
        // is hidden until the spawner shows it.
        tw->assets().AddTemplate("Airliner", VehicleTemplate("Airliner", "Aircraft", false));
        tw->assets().AddTemplate("RentalCar", VehicleTemplate("RentalCar", "Car", true));
        engine::SceneObject& object = tw->CreateObject("Spawner");
        // Switched off before the component is added, so the spawner does not begin before its
        // mappings are filled in.
        object.SetActive(false);
        object.transform().SetPosition({5.0F, 0.0F, 7.0F});
        spawner = object.AddComponent<Spawner>();
        // The order is used by tests that compare addresses: index 0 is the apron, 1 the bay and 2
        // the lot.
        spawner->spawnMappers = {Mapper("apron", "aircraft", apron), Mapper("bay", "aircraft", hangar),
                                 Mapper("lot", "car", rental, "RentalCar")};
    }

    // Every mapper shares the one runway path and the one process group. That group has a single
    // step, hence the single process expected on a spawned aircraft.
    SpawnMapper Mapper(const std::string& id, const std::string& category, const Station& station,
                       const std::string& templateName = "Airliner") const {
        SpawnMapper mapper;
        mapper.reservationId = id;
        mapper.category = category;
        mapper.processGroup = group;
        mapper.workStation = station.station;
        mapper.templateObject = templateName;
        mapper.splineSpawn = runway;
        return mapper;
    }

    // Call this after the last change to the mappings; the spawn methods can be used right away,
    // without a step.
    void Open() const { spawner->sceneObject().SetActive(true); }
};

// The true argument includes inactive objects. Without it, an aircraft spawned in the current
// frame would not be counted, since it is shown a moment later.
std::size_t AircraftCount(TestWorld& tw) {
    return tw->FindObjectsOfType<Aircraft>(true).size();
}

// Fills the station without creating vehicles, so a count of aircraft afterwards shows spawns
// alone.
void BusyAll(const Station& station) {
    for (ReservationSpotVehicle* spot : station.spots) {
        spot->MakeBusy();
    }
}

// Follows one spawn through everything it has to connect: spot and aircraft point at each other,
// the station and mapping id are recorded, the path is set and the runway manager knows the
// aircraft.
TEST(Spawner, ASpawnedAircraftIsInitializedForAFreeStandWhichItReserves) {
    TestWorld tw;
    Airfield field(tw);
    field.Open();
    Aircraft* aircraft = field.spawner->SpawnAircraftApron();
    ASSERT_NE(aircraft, nullptr);
    const ReservationSpotVehicle* stand = aircraft->targetSpot.Get();
    ASSERT_NE(stand, nullptr);
    // Any of the three stands may be chosen, so membership is checked and the expected name is
    // built from the stand actually picked.
    EXPECT_NE(std::find(field.apron.spots.begin(), field.apron.spots.end(), stand), field.apron.spots.end());
    EXPECT_EQ(stand->currentState, ReservationSpotState::Busy);
    EXPECT_EQ(stand->aircraft.Get(), aircraft);
    EXPECT_EQ(aircraft->sceneObject().name(), "Aircraft " + stand->sceneObject().name());
    EXPECT_EQ(aircraft->reservationID, "apron");
    EXPECT_EQ(aircraft->targetWorkstation.Get(), field.apron.station);
    EXPECT_EQ(aircraft->currentAircraftState, AircraftState::Incoming);
    ASSERT_EQ(aircraft->processes.size(), 1U);
    EXPECT_EQ(aircraft->splineFollower->path(), field.runway);
    ASSERT_EQ(RunwayManager::Instance()->aircrafts.size(), 1U);
    EXPECT_EQ(RunwayManager::Instance()->aircrafts.front().Get(), aircraft);

    EXPECT_FALSE(aircraft->sceneObject().activeSelf()) << "shown a moment later";
    tw.Step();
    EXPECT_TRUE(aircraft->sceneObject().activeSelf());
}

// One cooldown covers every way of asking for an aircraft. Refused at 2.9 s, accepted at 3.05 s,
// with the limit at 3 s in between.
TEST(Spawner, AircraftSpawnsAreThreeSecondsApartWhateverTheStation) {
    TestWorld tw;
    Airfield field(tw);
    field.Open();
    ASSERT_NE(field.spawner->SpawnAircraftApron(), nullptr);
    EXPECT_TRUE(field.spawner->newlySpawned);
    tw.StepSeconds(2.9);
    EXPECT_EQ(field.spawner->SpawnAircraftApron(), nullptr);
    EXPECT_EQ(field.spawner->SpawnAircraftBay(), nullptr) << "the hangar has a free bay";
    EXPECT_EQ(field.spawner->SpawnAircraftRandom(), nullptr);
    // Asked for while the cooldown still blocks aircraft, so a car that appears here proves it is
    // exempt.
    EXPECT_NE(field.spawner->SpawnRentCar(), nullptr) << "cars have no cooldown";
    tw.StepSeconds(0.15);
    EXPECT_FALSE(field.spawner->newlySpawned);
    EXPECT_NE(field.spawner->SpawnAircraftApron(), nullptr);
}

// If a refused request started the cooldown, a full apron would block the hangar for three
// seconds. The bay spawn directly after the refusal shows that it does not.
TEST(Spawner, AFailedSpawnDoesNotStartTheCooldown) {
    TestWorld tw;
    Airfield field(tw);
    field.Open();
    BusyAll(field.apron);
    EXPECT_EQ(field.spawner->SpawnAircraftApron(), nullptr);
    EXPECT_FALSE(field.spawner->newlySpawned);
    EXPECT_NE(field.spawner->SpawnAircraftBay(), nullptr);
    EXPECT_EQ(AircraftCount(tw), 1U);
}

// The bay timer fires 1 s after the first frame and every 5 s after, spawning only while a bay is free.
TEST(Spawner, TheBayTimerKeepsTryingEveryFiveSeconds) {
    TestWorld tw;
    Airfield field(tw);
    field.Open();
    // Just short of the first tick at 1 s; the next 0.2 s pass it.
    tw.StepSeconds(0.9);
    EXPECT_EQ(AircraftCount(tw), 0U);
    tw.StepSeconds(0.2);
    ASSERT_EQ(AircraftCount(tw), 1U);
    Aircraft* first = tw->FindObjectOfType<Aircraft>(true);
    EXPECT_EQ(first->reservationID, "bay");
    EXPECT_EQ(first->sceneObject().name(), "Aircraft Bay1");

    // Runs the clock to about 11.1 s, over the ticks at 6 s and 11 s, both of which find the bay
    // busy.
    tw.StepSeconds(10.0);
    EXPECT_EQ(AircraftCount(tw), 1U) << "the only bay is busy";
    // Frees the spot but leaves the first aircraft in the world, so the next spawn brings the
    // count to two. 4.5 s later the clock is at 15.6 s, and another 0.6 s takes it past 16 s.
    field.hangar.spots.front()->MakeAvailable();
    tw.StepSeconds(4.5);
    EXPECT_EQ(AircraftCount(tw), 1U) << "a freed bay waits for the next tick";
    tw.StepSeconds(0.6);
    EXPECT_EQ(AircraftCount(tw), 2U) << "the tick at 16 s finds the bay free";
}

// Two lookups with different rules meet in SpawnVehicle. "APRON" works because it reaches the
// mapping search, which ignores case, while "RandomAircraft" matches neither the exact shortcut
// nor any mapping.
TEST(Spawner, MapperIdsIgnoreCaseButTheShortcutIdsDoNot) {
    struct Case {
        const char* id;
        std::size_t aircraft;
        std::size_t cars;
    };
    const Case cases[] = {
        {"apron", 1, 0},
        {"APRON", 1, 0},
        {"Apron", 1, 0},
        {"bay", 1, 0},
        {"randomaircraft", 1, 0},
        {"RandomAircraft", 0, 0},
        {"lot", 0, 1},
        // Finds the lot's mapping but spawns it as an aircraft, which its template is not.
        {"LOT", 0, 0},
        {"runway", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new world for each id, so no cooldown or taken spot carries over from the case before.
        TestWorld tw;
        Airfield field(tw);
        field.Open();
        field.spawner->SpawnVehicle(c.id);
        // A single frame stays well short of the bay timer's first tick at 1 s, so the counts come
        // from the requested id alone.
        tw.Step();
        EXPECT_EQ(AircraftCount(tw), c.aircraft);
        EXPECT_EQ(tw->FindObjectsOfType<Car>(true).size(), c.cars);
    }
}

// Cars reserve a spot as aircraft do but are not entered with the runway manager. The third
// request fails for lack of a lot, not for lack of time.
TEST(Spawner, ACarGoesToAFreeLotWithoutTheRunway) {
    TestWorld tw;
    Airfield field(tw);
    field.Open();
    Car* car = field.spawner->SpawnRentCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->reservationID, "lot");
    EXPECT_EQ(car->sceneObject().name(), "Car " + car->targetSpot->sceneObject().name());
    EXPECT_EQ(car->targetSpot->currentState, ReservationSpotState::Busy);
    EXPECT_TRUE(RunwayManager::Instance()->aircrafts.empty());
    EXPECT_NE(field.spawner->SpawnRentCar(), nullptr);
    EXPECT_EQ(field.spawner->SpawnRentCar(), nullptr) << "both lots are taken";
}

// A station qualifies when it is triggerable and has a free spot. The steps switch one condition
// at a time so that at most one station qualifies, which makes the random pick predictable.
TEST(Spawner, TheRandomCategoryPicksOnlyTriggerableStationsWithAFreeSpot) {
    TestWorld tw;
    Airfield field(tw, false);
    field.Open();
    field.apron.handler->triggerable = false;
    EXPECT_EQ(field.spawner->GetSpawnMapperByCategoryRandom("aircraft"), nullptr)
        << "no aircraft station is triggerable";
    EXPECT_FALSE(field.spawner->HasFreeSpotFor("aircraft"));
    EXPECT_EQ(field.spawner->SpawnAircraftRandom(), nullptr);

    field.apron.handler->triggerable = true;
    // Compared by address: the result must be the spawner's own entry, not a copy. The upper-case
    // category shows that case is ignored here too.
    EXPECT_EQ(field.spawner->GetSpawnMapperByCategoryRandom("AIRCRAFT"), &field.spawner->spawnMappers[0]);
    EXPECT_TRUE(field.spawner->HasFreeSpotFor("Aircraft"));
    BusyAll(field.apron);
    EXPECT_EQ(field.spawner->GetSpawnMapperByCategoryRandom("aircraft"), nullptr);
    EXPECT_FALSE(field.spawner->HasFreeSpotFor("aircraft")) << "every stand is busy";

    field.hangar.handler->triggerable = true;
    EXPECT_EQ(field.spawner->GetSpawnMapperByCategoryRandom("aircraft"), &field.spawner->spawnMappers[1]);
    // Both lots are free at this point, so the missing trigger flag alone excludes the station.
    EXPECT_EQ(field.spawner->GetSpawnMapperByCategoryRandom("car"), nullptr) << "the lot is not triggerable";
}

// Drawing a mapping reserves nothing, so it can be repeated without resetting the stations. An
// even choice gives about 100 of 200 each, with a standard deviation near 7, and the limit of 60
// leaves ample room.
TEST(Spawner, TheRandomCategoryDrawsAmongAllEligibleStations) {
    TestWorld tw;
    Airfield field(tw);
    field.Open();
    int apron = 0;
    int bay = 0;
    for (int i = 0; i < 200; ++i) {
        const SpawnMapper* mapper = field.spawner->GetSpawnMapperByCategoryRandom("aircraft");
        ASSERT_NE(mapper, nullptr);
        apron += mapper->reservationId == "apron" ? 1 : 0;
        bay += mapper->reservationId == "bay" ? 1 : 0;
    }
    EXPECT_GT(apron, 60);
    EXPECT_GT(bay, 60);
}

// E asks the rental valets for a car: the car is theirs to send, so the key spawns none by itself.
TEST(Spawner, KeyRRequestsARandomAircraftAndKeyEAsksTheValetsForARentalCar) {
    TestWorld tw;
    Airfield field(tw);
    field.Open();
    // Lets the spawner have its first frame before any key is pressed.
    tw.Step();
    int requests = 0;
    field.spawner->OnRentCarRequested.Add(
        engine::Listener<>::Function([&requests] { ++requests; }, field.spawner));
    auto* input = tw->GetSystem<engine::InputSystem>();
    input->TapKey(engine::Key::R);
    // The second frame leaves room for a request that takes effect one frame after the tap.
    tw.Step(2);
    EXPECT_EQ(AircraftCount(tw), 1U);
    input->TapKey(engine::Key::E);
    tw.Step(2);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(tw->FindObjectsOfType<Car>(true).empty()) << "no car stands unsent at a lot";
    // Only a few frames after the first R, far inside the three seconds.
    input->TapKey(engine::Key::R);
    tw.Step(2);
    EXPECT_EQ(AircraftCount(tw), 1U) << "within the cooldown";
}

// The saved progress decides and the flags on the models follow it. Two flags are set wrong on
// purpose: "jet" is unlocked in the save but marked locked, "heavy" the reverse, and both must be
// corrected.
TEST(Spawner, CreationUnlocksTheStarterModelAndRefreshesTheLockedFlags) {
    TestWorld tw;
    VehicleSO& starter = aircrafttest::AddModel(tw.world(), "minibuswatergreen");
    VehicleSO& earned = aircrafttest::AddModel(tw.world(), "jet");
    VehicleSO& locked = aircrafttest::AddModel(tw.world(), "heavy");
    earned.locked = true;
    locked.locked = false;
    SaveData::UnlockVehicle("jet");
    engine::SceneObject& object = tw->CreateObject("Spawner");
    object.SetActive(false);
    auto* spawner = object.AddComponent<Spawner>();
    spawner->vehicleSOs = {&starter, &earned, &locked};
    // Activation alone triggers the work, with no step, so the model list has to be complete
    // before this line.
    object.SetActive(true);
    EXPECT_TRUE(SaveData::IsVehicleUnlocked("minibuswatergreen"));
    EXPECT_FALSE(starter.locked);
    EXPECT_FALSE(earned.locked);
    EXPECT_TRUE(locked.locked);
}

// One mapping names a template that does not exist, the other a template that holds a Car where an
// Aircraft is expected. Both point at the apron, which has free stands, so the template is the
// sole reason for failure.
TEST(Spawner, BrokenMappingsSpawnNothingAndSayWhy) {
    TestWorld tw;
    Airfield field(tw);
    field.spawner->spawnMappers.push_back(field.Mapper("ghost", "aircraft", field.apron, "NoSuchTemplate"));
    field.spawner->spawnMappers.push_back(field.Mapper("crate", "aircraft", field.apron, "RentalCar"));
    field.Open();
    engine::LogCapture log;
    EXPECT_EQ(field.spawner->SpawnAircraft(field.spawner->GetSpawnMapperById("ghost")), nullptr);
    EXPECT_EQ(field.spawner->SpawnAircraft(field.spawner->GetSpawnMapperById("crate")), nullptr);
    EXPECT_TRUE(log.Contains("carries no vehicle of the mapped kind"));
    EXPECT_FALSE(field.spawner->newlySpawned);
    // A failed spawn must not leave a stand busy, or no later aircraft could use it.
    for (const ReservationSpotVehicle* stand : field.apron.spots) {
        EXPECT_EQ(stand->currentState, ReservationSpotState::Available) << "nothing was reserved";
    }
}

} // namespace
