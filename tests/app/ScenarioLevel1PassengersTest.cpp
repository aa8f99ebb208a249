#include "airside/aircraft/Aircraft.h"
#include "airside/service/Marshaller.h"
#include "airside/vehicles/VehicleSO.h"
#include "app/airport/GameReport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/ui/Text.h"
#include "terminal/people/CheckinPoint.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerCount.h"
#include "terminal/people/PassengerSpawner.h"
#include "terminal/people/Seat.h"
#include "terminal/people/SecurityPoint.h"
#include "terminal/people/WaitingArea.h"
#include "tests/app/AirportProcess.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::ScreenPointOfBody;
using leveltest::StepUntil;
using leveltest::Tap;
using testsupport::TestWorld;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

template <class Place>
bool AtSome(TestWorld& tw, const Passenger& passenger, float reach) {
    const auto places = tw->FindObjectsOfType<Place>();
    return std::any_of(places.begin(), places.end(), [&](const Place* place) {
        return FlatDistance(place->transform().position(), passenger.transform().position()) < reach;
    });
}

// Every passenger the level ever held, and those seen checking in at a desk; by object id, as a
// boarded passenger's memory may be reused by the next one.
struct PassengerWatch {
    using Key = std::pair<std::uint32_t, std::uint32_t>;
    std::set<Key> seen;
    std::set<Key> checkedIn;

    void Scan(TestWorld& tw) {
        for (const Passenger* passenger : tw->FindObjectsOfType<Passenger>()) {
            const Key key{passenger->Id().slot, passenger->Id().serial};
            seen.insert(key);
            const engine::GraphOwner* owner = passenger->fsmOwner.Get();
            if (owner && owner->currentStateName() == "CheckIn") {
                checkedIn.insert(key);
            }
        }
    }
};

Aircraft* BoardingAircraft(TestWorld& tw) {
    for (Aircraft* aircraft : tw->FindObjectsOfType<Aircraft>()) {
        if (aircraft->currentAircraftState == AircraftState::Boarding) {
            return aircraft;
        }
    }
    return nullptr;
}

int OccupiedSeats(TestWorld& tw) {
    const auto seats = tw->FindObjectsOfType<Seat>();
    return static_cast<int>(
        std::count_if(seats.begin(), seats.end(), [](const Seat* s) { return s->isOccupied; }));
}

// The next aircraft at the stand calls the seated passengers up to its model's count, shows n/max
// while they walk out to its door, and ends boarding (and starts its service) only once the last
// has boarded; then it is dispatched by a tap. How many it called.
void BoardTheNextAircraft(TestWorld& tw, const PassengerSpawner& spawner,
                          const std::function<bool(const std::function<bool()>&, double)>& until,
                          int& called) {
    int seatedBefore = 0;
    ASSERT_TRUE(until(
        [&] {
            if (BoardingAircraft(tw)) {
                return true;
            }
            seatedBefore = OccupiedSeats(tw);
            return false;
        },
        90.0))
        << "the marshaller brought an aircraft to the stand";
    Aircraft& aircraft = *BoardingAircraft(tw);
    const int capacity = aircraft.vehicleSO->aircraftPassengerCount;
    called = aircraft.PassengerCount();
    ASSERT_GT(called, 0);
    EXPECT_EQ(called, std::min(capacity, seatedBefore)) << "up to the model's count of seated passengers";
    PassengerCount& counter = *aircraft.passengerCountUI;
    EXPECT_EQ(counter.pendingPassengerCountText->text, "0/" + std::to_string(called));
    tw.StepSeconds(0.2);
    EXPECT_NEAR(counter.transform().localScale().x, 1.0F, 1e-3F) << "shown while they board";

    std::vector<float> boardedAt;
    const glm::vec3 door = aircraft.boardingPoint->transform().position();
    for (const auto& passenger : spawner.passengers) {
        if (passenger && passenger->fsmOwner->currentStateName() == "Board") {
            Passenger* walker = passenger.Get();
            walker->OnBoardComplete.Add(engine::Listener<>::Function([&boardedAt, walker, door] {
                boardedAt.push_back(FlatDistance(walker->transform().position(), door));
            }));
        }
    }
    bool leftEarly = false;
    ASSERT_TRUE(until(
        [&] {
            leftEarly =
                leftEarly ||
                (aircraft.currentPassengerCount < called &&
                 (aircraft.passengersDone || aircraft.currentAircraftState != AircraftState::Boarding));
            return aircraft.currentAircraftState == AircraftState::Ready;
        },
        60.0))
        << "boarded and serviced";
    EXPECT_FALSE(leftEarly) << "boarding ends and the service starts only once its count is reached";
    EXPECT_EQ(aircraft.currentPassengerCount, called);
    ASSERT_EQ(static_cast<int>(boardedAt.size()), called);
    for (const float distance : boardedAt) {
        EXPECT_LT(distance, 0.7F) << "boarded at the aircraft's door";
    }
    EXPECT_EQ(counter.pendingPassengerCountText->text, std::to_string(called) + "/" + std::to_string(called));
    EXPECT_NEAR(counter.transform().localScale().x, 0.0F, 1e-3F) << "hidden once all have boarded";

    Tap(tw, ScreenPointOfBody(tw, aircraft.sceneObject()));
    EXPECT_EQ(aircraft.currentAircraftState, AircraftState::Outgoing) << "dispatched by a tap";
}

// The road of one passenger in the shipped level: off the bus at the forecourt, into the terminal
// through its door, to a check-in desk, through a security lane and to a seat in the waiting area;
// then two aircraft in turn board the seated passengers they call, and the report counts it all.
TEST(ScenarioLevel1Passengers, PassengersCheckInPassSecuritySitAndBoardTheAircraftThatCallsThem) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    auto& spawner = At<PassengerSpawner>(tw, "TerminalInterior/Passengers");
    PassengerWatch watch;
    const auto until = [&](const std::function<bool()>& done, double seconds) {
        return StepUntil(
            tw,
            [&] {
                watch.Scan(tw);
                return done();
            },
            seconds);
    };

    // An aircraft calls passengers still walking to their seats too, so none lands before the first sits.
    engine::SceneObject& marshaller = At<Marshaller>(tw, "Apron/Marshaller").sceneObject();
    marshaller.SetActive(false);
    // The first to arrive, by car, bus or subway, outside the terminal.
    engine::Ref<Passenger> first;
    ASSERT_TRUE(until(
        [&] {
            for (const auto& passenger : spawner.passengers) {
                if (!first && passenger && passenger->transform().position().z < 34.0F) {
                    first = passenger;
                }
            }
            return static_cast<bool>(first);
        },
        12.0))
        << "the first arrives";
    ASSERT_TRUE(until([&] { return first && first->transform().position().z > 35.0F; }, 15.0))
        << "inside the terminal";
    ASSERT_TRUE(until([&] { return first && AtSome<CheckinPoint>(tw, *first, 0.6F); }, 15.0));
    ASSERT_TRUE(until([&] { return tw->counters().Get("passengersCheckedIn") > 0; }, 1.0));
    ASSERT_TRUE(until([&] { return first && AtSome<SecurityPoint>(tw, *first, 0.6F); }, 20.0));
    ASSERT_TRUE(until(
        [&] {
            const Seat* seat = first ? first->seat.Get() : nullptr;
            return seat && first->fsmOwner->currentStateName() == "Seated";
        },
        25.0))
        << "walked to the seat it reserved and sat down";
    const Seat& seat = *first->seat;
    EXPECT_LT(FlatDistance(seat.transform().position(), first->transform().position()), 0.5F);
    EXPECT_EQ(seat.passenger.Get(), first.Get());
    EXPECT_EQ(first->animator->GetBool(Passenger::kSitParameter), seat.sittable);
    marshaller.SetActive(true);

    // The first aircraft finds whoever is seated by then; the next one a full count.
    int boarded = 0;
    int mostCalled = 0;
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("aircraft " + std::to_string(visit + 1));
        int called = 0;
        BoardTheNextAircraft(tw, spawner, until, called);
        if (HasFatalFailure()) {
            return;
        }
        boarded += called;
        mostCalled = std::max(mostCalled, called);
    }
    EXPECT_GE(mostCalled, 2) << "an aircraft called more than one passenger";

    nlohmann::json report;
    AddGameReport(report, &tw.world());
    const nlohmann::json& counts = report["counts"];
    EXPECT_EQ(counts["passengersSpawned"].get<std::size_t>(), watch.seen.size());
    EXPECT_EQ(counts["passengersCheckedIn"].get<std::size_t>(), watch.checkedIn.size());
    EXPECT_EQ(counts["passengersBoarded"].get<int>(), boarded);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
}

// Ten minutes of the game playing itself headless: passengers keep coming and boarding, with no
// error on the way. A frame of 1/30 s keeps the run short under the sanitizers.
TEST(ScenarioLevel1Passengers, TenMinutesOfAutoplayBoardAtLeastTenPassengers) {
    testsupport::TempDir saves;
    const auto reportFile = saves.path() / "report.json";
    const airporttest::RunResult run = airporttest::RunAirport(
        "--headless --autoplay --scene Level1 --seconds 600 --frame-step 0.0333333 --save-dir " +
        saves.path().string() + " --report " + reportFile.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream stream(reportFile);
    const nlohmann::json report = nlohmann::json::parse(stream);
    const nlohmann::json& counts = report["counts"];
    EXPECT_GE(counts["passengersBoarded"].get<int>(), 10);
    EXPECT_GE(counts["passengersCheckedIn"].get<int>(), counts["passengersBoarded"].get<int>());
    EXPECT_GE(counts["passengersSpawned"].get<int>(), counts["passengersCheckedIn"].get<int>());
    EXPECT_EQ(report["errors"], 0) << run.output;
}

} // namespace
