#include "airside/service/RentCarController.h"
#include "airside/service/RentCarCustomer.h"
#include "airside/service/Vale.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/traffic/Car.h"
#include "airside/vehicles/ProgressBarVehicle.h"
#include "app/airport/Autoplayer.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "framework/data/SaveData.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>

namespace {

using leveltest::At;
using leveltest::ClosestGroundPair;
using leveltest::LevelWorld;
using leveltest::Object;
using leveltest::ScreenPointOfBody;
using leveltest::ScreenPointOfElement;
using leveltest::StepUntil;
using leveltest::Tap;
using testsupport::TestWorld;

// The rental lot bought through the construction buttons, as a player buys it: the free first
// expansion, then the lot.
void BuyTheRentalLot(TestWorld& tw) {
    SaveData::SetMoney(SaveData::Money() + 1000.0F);
    ASSERT_FALSE(Object(tw, "RentalCars").activeInHierarchy()) << "locked until bought";
    for (const char* build : {"Hud/Build0", "Hud/Build1"}) {
        ASSERT_TRUE(StepUntil(
            tw, [&] { return Object(tw, build).activeInHierarchy(); }, 3.0))
            << build;
        Tap(tw, ScreenPointOfElement(tw, build));
        tw.StepSeconds(0.5);
    }
    ASSERT_TRUE(Object(tw, "RentalCars").activeInHierarchy());
}

class ScenarioLevel1Rental : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadScene("Level1"));
        tw.StepSeconds(1.0);
        ASSERT_NO_FATAL_FAILURE(BuyTheRentalLot(tw));
        station = &At<Workstation>(tw, "RentalCars");
        valet = &At<Vale>(tw, "RentalCars/Service/Valet");
        lot = &At<ReservationSpotVehicle>(tw, "RentalCars/Lots/Lot1");
    }

    Car* OnlyCar() {
        const auto cars = tw->FindObjectsOfType<Car>(true);
        return cars.size() == 1 ? cars.front() : nullptr;
    }

    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    Workstation* station = nullptr;
    Vale* valet = nullptr;
    ReservationSpotVehicle* lot = nullptr;
};

// From the valet's request to the car's exit: the car is made for the free lot and waits unseen, the
// valet walks to it and sends it through the opened barrier, rides to the lot, where a customer walks
// up and gets in; once served, the car waits for a tap, pays the station, backs out and drives off.
TEST_F(ScenarioLevel1Rental, TheValetsCarIsRentedTappedPaidAndDrivesOff) {
    ASSERT_TRUE(StepUntil(
        tw, [&] { return OnlyCar() != nullptr; }, 8.0))
        << "the valet asks within its pause";
    Car& car = *OnlyCar();
    const engine::Ref<Car> carRef(car);
    EXPECT_FALSE(car.sceneObject().activeSelf()) << "it waits unseen for the valet";
    EXPECT_EQ(car.targetSpot.Get(), lot);
    EXPECT_EQ(lot->currentState, ReservationSpotState::Busy);
    EXPECT_EQ(valet->car.Get(), &car);

    ASSERT_TRUE(StepUntil(
        tw, [&] { return car.sceneObject().activeSelf(); }, 10.0))
        << "the valet sends it";
    EXPECT_LT(glm::length(valet->transform().position() -
                          Object(tw, "RentalCars/Service/WorkPoint").transform().position()),
              1.0F)
        << "sent from its work point";
    const engine::Transform& arm = Object(tw, "RentalCars/Service/Barrier/Arm").transform();
    tw.StepSeconds(1.0);
    EXPECT_NEAR(arm.localEulerAngles().z, 90.0F, 0.5F) << "the barrier is up";
    EXPECT_EQ(valet->transform().parent(), &car.transform()) << "the valet rides along";

    ASSERT_TRUE(StepUntil(
        tw, [&] { return car.currentCarState == CarState::Renting; }, 15.0));
    EXPECT_LT(glm::length(car.transform().position() - lot->transform().position()), 0.5F) << "at its lot";
    tw.StepSeconds(3.0);
    EXPECT_NEAR(arm.localEulerAngles().z, 0.0F, 0.5F) << "the barrier is down again";
    EXPECT_EQ(valet->transform().parent(), &valet->rentCarController->transform()) << "the valet got out";
    const auto customers = tw->FindObjectsOfType<RentCarCustomer>();
    ASSERT_EQ(customers.size(), 1U);
    EXPECT_EQ(customers.front()->car.Get(), &car);

    ASSERT_TRUE(StepUntil(
        tw, [&] { return car.currentCarState == CarState::Waiting; }, 20.0))
        << "the customer got in and the steps ran";
    EXPECT_EQ(customers.front()->transform().parent(), &car.transform()) << "the customer rides along";
    EXPECT_EQ(station->vault->GetTotalMoneyValue(), 0.0F) << "nothing is paid before the tap";
    tw.StepSeconds(0.5);
    const auto* bar = car.sceneObject().GetComponentInChildren<ProgressBarVehicle>();
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->readyUI->transform().localScale().x, 0.99F) << "the ready sign shows";

    Tap(tw, ScreenPointOfBody(tw, car.sceneObject()));
    EXPECT_EQ(car.currentCarState, CarState::Outgoing);
    EXPECT_FLOAT_EQ(station->vault->GetTotalMoneyValue(), station->currentProfit());
    EXPECT_EQ(lot->currentState, ReservationSpotState::Available);
    EXPECT_EQ(tw->counters().Get("carsRented"), 1);

    ASSERT_TRUE(StepUntil(
        tw, [&] { return !carRef; }, 30.0))
        << "it drives off the road's end";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
}

// A tap while the station's vault is full leaves the car waiting; once the vault is collected at its
// button, the next tap sends it off.
TEST_F(ScenarioLevel1Rental, AWaitingCarStaysWhileTheVaultIsFullUntilItIsCollected) {
    ASSERT_TRUE(StepUntil(
        tw, [&] { return OnlyCar() && OnlyCar()->currentCarState == CarState::Waiting; }, 60.0));
    Car& car = *OnlyCar();
    while (!station->IsVaultMaxed()) {
        station->IncreaseMoney();
    }
    tw.StepSeconds(0.5);
    const auto* bar = car.sceneObject().GetComponentInChildren<ProgressBarVehicle>();
    EXPECT_GT(bar->vaultFullUI->transform().localScale().x, 0.99F) << "the vault-full sign shows";
    const float full = station->vault->GetTotalMoneyValue();

    Tap(tw, ScreenPointOfBody(tw, car.sceneObject()));
    tw.StepSeconds(2.0);
    EXPECT_EQ(car.currentCarState, CarState::Waiting);
    EXPECT_EQ(station->vault->GetTotalMoneyValue(), full);
    EXPECT_EQ(lot->currentState, ReservationSpotState::Busy);

    const engine::SceneObject& collect = Object(tw, "RentalCars/Vault/Collect/Button");
    ASSERT_TRUE(StepUntil(
        tw, [&] { return collect.transform().localScale().x > 0.99F; }, 3.0))
        << "the full vault's collect button grows in at the station";
    Tap(tw, ScreenPointOfElement(tw, "RentalCars/Vault/Collect/Button"));
    EXPECT_FALSE(station->IsVaultMaxed()) << "collected";
    Tap(tw, ScreenPointOfBody(tw, car.sceneObject()));
    EXPECT_EQ(car.currentCarState, CarState::Outgoing);
}

// E, or the Rent Car button, cuts the valet's pause short: the next car comes at once.
TEST_F(ScenarioLevel1Rental, TheRentCarButtonAndTheKeyAskTheValetForACarSooner) {
    ASSERT_TRUE(StepUntil(
        tw, [&] { return OnlyCar() && OnlyCar()->currentCarState == CarState::Waiting; }, 60.0));
    At<ReservationSpotHandler>(tw, "RentalCars/Lots").UnlockNextSpot();
    ASSERT_TRUE(StepUntil(
        tw, [&] { return valet->fSMOwner->currentStateName() == "Pause"; }, 10.0));
    EXPECT_EQ(tw->FindObjectsOfType<Car>(true).size(), 1U);
    ASSERT_TRUE(Object(tw, "Hud/RentCarButton").activeInHierarchy()) << "shown with the station";
    Tap(tw, ScreenPointOfElement(tw, "Hud/RentCarButton"));
    EXPECT_EQ(tw->FindObjectsOfType<Car>(true).size(), 2U) << "a second car for the second lot";

    At<ReservationSpotHandler>(tw, "RentalCars/Lots").UnlockNextSpot();
    ASSERT_TRUE(StepUntil(
        tw, [&] { return valet->fSMOwner->currentStateName() == "Pause"; }, 30.0));
    tw->GetSystem<engine::InputSystem>()->TapKey(engine::Key::E);
    tw.Step(3);
    EXPECT_EQ(tw->FindObjectsOfType<Car>(true).size(), 3U);
}

// A car body's footprint on the ground: its box collider seen from above.
struct Footprint {
    glm::vec2 centre;
    std::array<glm::vec2, 2> axes;
    glm::vec2 half;
};

Footprint FootprintOf(const Car& car) {
    const engine::Transform& place = car.transform();
    const auto* body = car.sceneObject().GetComponent<engine::BoxCollider>();
    const glm::vec3 centre = place.TransformPoint(body->center);
    const glm::vec3 right = place.right();
    const glm::vec3 forward = place.forward();
    return {{centre.x, centre.z},
            {glm::normalize(glm::vec2(right.x, right.z)), glm::normalize(glm::vec2(forward.x, forward.z))},
            {body->size.x * 0.5F, body->size.z * 0.5F}};
}

// Separating axes: two rectangles overlap unless one of their four edge directions parts them.
bool Overlap(const Footprint& a, const Footprint& b) {
    const auto reach = [](const Footprint& f, const glm::vec2& axis) {
        return f.half.x * std::abs(glm::dot(f.axes[0], axis)) +
               f.half.y * std::abs(glm::dot(f.axes[1], axis));
    };
    for (const Footprint* f : {&a, &b}) {
        for (const glm::vec2& axis : f->axes) {
            if (std::abs(glm::dot(b.centre - a.centre, axis)) >= reach(a, axis) + reach(b, axis)) {
                return false;
            }
        }
    }
    return true;
}

int OverlappingCarPairs(TestWorld& tw) {
    const auto cars = tw->FindObjectsOfType<Car>(false);
    int pairs = 0;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        for (std::size_t j = i + 1; j < cars.size(); ++j) {
            pairs += Overlap(FootprintOf(*cars[i]), FootprintOf(*cars[j])) ? 1 : 0;
        }
    }
    return pairs;
}

// Every lot open and every car sent off as soon as it waits: the cars share the lanes, turning into
// and backing out of their lots, without their bodies ever overlapping, they keep clear of everything
// else on the ground, and the lots keep turning over.
TEST_F(ScenarioLevel1Rental, RentalTrafficFromThreeLotsNeverDrivesThroughOtherTraffic) {
    At<ReservationSpotHandler>(tw, "RentalCars/Lots").UnlockSpotMax();
    Autoplayer::AddTo(tw.world());
    float closest = std::numeric_limits<float>::max();
    int overlapFrames = 0;
    constexpr int kFrames = 60 * 180;
    for (int frame = 0; frame < kFrames; ++frame) {
        tw.Step();
        closest = std::min(closest, ClosestGroundPair(tw));
        overlapFrames += OverlappingCarPairs(tw) > 0 ? 1 : 0;
    }
    EXPECT_EQ(overlapFrames, 0) << "frames in which two car bodies overlapped";
    // Neighbouring lots and the two lanes keep the centres at least this far apart.
    EXPECT_GT(closest, 3.9F);
    EXPECT_GE(tw->counters().Get("carsRented"), 5) << "the lots keep turning over";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// Bought once, the station is there again after a restart, with its levels and the lots its stars opened.
TEST(ScenarioLevel1RentalSaves, TheBoughtStationKeepsItsLevelsAndOpenedLotsAcrossARestart) {
    engine::LogCapture log;
    testsupport::TempDir saves;
    {
        TestWorld tw = LevelWorld(saves.path());
        ASSERT_TRUE(tw.LoadScene("Level1"));
        tw.StepSeconds(1.0);
        ASSERT_NO_FATAL_FAILURE(BuyTheRentalLot(tw));
        Workstation& station = At<Workstation>(tw, "RentalCars");
        SaveData::SetMoney(1.0e6F);
        for (int i = 0; i < 10; ++i) {
            station.AddLevel(false);
        }
        ASSERT_EQ(station.star(), 1);
        tw->SaveNow();
    }
    TestWorld tw = LevelWorld(saves.path());
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.Step(2);
    ASSERT_TRUE(Object(tw, "RentalCars").activeInHierarchy()) << "still bought";
    const Workstation& station = At<Workstation>(tw, "RentalCars");
    EXPECT_EQ(station.currentLevel(), 11);
    EXPECT_EQ(station.star(), 1);
    EXPECT_NE(At<ReservationSpotVehicle>(tw, "RentalCars/Lots/Lot2").currentState,
              ReservationSpotState::Locked)
        << "the star's lot is open again";
    EXPECT_EQ(At<ReservationSpotVehicle>(tw, "RentalCars/Lots/Lot3").currentState,
              ReservationSpotState::Locked);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

} // namespace
