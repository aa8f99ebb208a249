/*
 * Plays one full turn of an apron stand in the Level1 scene: an aircraft is requested, waved in,
 * served, paid for and followed by the next one. The test advances the world with StepUntil until
 * a condition holds, then inspects the marshaller, the stand, the vault and the aircraft. Each
 * stage starts from the state the previous one left behind, so the blocks can't be reordered. The
 * two helpers supply the conditions: which aircraft belong to the apron, and whether two objects
 * stand at the same place.
 */
#include "airside/aircraft/Aircraft.h"
#include "airside/service/Marshaller.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::ScreenPointOfBody;
using leveltest::StepUntil;
using leveltest::Tap;
using testsupport::TestWorld;

// Searches the world afresh on each call, so a result describes only the current frame and must be
// fetched again after stepping.
std::vector<Aircraft*> ApronAircraft(TestWorld& tw) {
    std::vector<Aircraft*> found;
    for (Aircraft* aircraft : tw->FindObjectsOfType<Aircraft>(true)) {
        if (aircraft->reservationID == "apron") {
            found.push_back(aircraft);
        }
    }
    return found;
}

// Compares full 3D positions, height included, and the distance must be strictly below 0.01.
bool Near(const engine::SceneObject& a, const engine::SceneObject& b) {
    return glm::length(a.transform().position() - b.transform().position()) < 0.01F;
}

// Nobody presses a key or the "Call Plane" button: the apron's marshaller asks for the aircraft, walks
// to the stand's work point and waves it in until it has arrived, then goes back to wait. The aircraft
// is served and dispatched by a tap, which pays the apron's vault and frees the stand, and the
// marshaller brings the next aircraft in.
TEST(ScenarioMarshaller, TheMarshallerBringsTheApronAircraftInWithoutAKeyPressed) {
    // Starts capturing before the world is built, so that errors logged while the scene loads
    // count in the final check too.
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    auto& marshaller = At<Marshaller>(tw, "Apron/Marshaller");
    auto& stand = At<ReservationSpotVehicle>(tw, "Apron/Stands/Stand1");
    auto& vault = At<Vault>(tw, "Apron/Vault");
    const auto& apron = At<Workstation>(tw, "Apron");
    const engine::SceneObject* workPoint = stand.workPoint.Get();
    ASSERT_NE(workPoint, nullptr);
    const engine::SceneObject& home = *marshaller.waitPoint.Get();
    const engine::SceneObject& body = marshaller.sceneObject();
    const engine::Animator& animator = *marshaller.animator.Get();

    ASSERT_TRUE(StepUntil(
        tw, [&] { return !ApronAircraft(tw).empty(); }, 10.0))
        << "the marshaller asked for an aircraft";
    ASSERT_EQ(ApronAircraft(tw).size(), 1U);
    Aircraft* aircraft = ApronAircraft(tw).front();
    // The wait for the next aircraft compares against this ref; the raw pointer is not used again
    // once the aircraft has been dispatched.
    const engine::Ref<Aircraft> first(*aircraft);
    EXPECT_EQ(marshaller.aircraft.Get(), aircraft) << "the marshaller's own request";
    EXPECT_EQ(aircraft->targetSpot.Get(), &stand);
    ASSERT_TRUE(StepUntil(
        tw, [&] { return Near(body, *workPoint) && animator.GetBool("Work"); }, 3.0))
        << "waves at the stand's work point";
    // Drops y, so a height difference between stand and work point does not count towards the 8
    // units.
    const glm::vec3 offset = workPoint->transform().position() - stand.transform().position();
    EXPECT_LT(glm::length(glm::vec2(offset.x, offset.z)), 8.0F) << "beside the stand";
    // Proves that the waving began before the arrival, which gives the later check that it stopped
    // its meaning.
    EXPECT_NE(aircraft->currentAircraftState, AircraftState::Boarding) << "still on its way in";

    ASSERT_TRUE(StepUntil(
        tw, [&] { return aircraft->currentAircraftState == AircraftState::Boarding; }, 40.0))
        << "landed and taxied to the stand";
    EXPECT_FALSE(animator.GetBool("Work")) << "stopped waving once it arrived";
    ASSERT_TRUE(StepUntil(
        tw, [&] { return Near(body, home); }, 3.0))
        << "back at its wait point";
    // A second request made while the stand is occupied would show up here as a second aircraft.
    EXPECT_EQ(ApronAircraft(tw).size(), 1U) << "the only stand is taken";

    ASSERT_TRUE(StepUntil(
        tw, [&] { return aircraft->currentAircraftState == AircraftState::Ready; }, 30.0));
    EXPECT_TRUE(Near(body, home)) << "the aircraft's later arrivals do not call it out again";
    // The vault must be empty before the tap, so that its single entry afterwards can only come
    // from this dispatch.
    EXPECT_TRUE(vault.currentMoneyList.empty());
    Tap(tw, ScreenPointOfBody(tw, aircraft->sceneObject()));
    EXPECT_EQ(aircraft->currentAircraftState, AircraftState::Outgoing) << "the tap's ray reached it";
    ASSERT_EQ(vault.currentMoneyList.size(), 1U);
    EXPECT_FLOAT_EQ(vault.currentMoneyList.front(), apron.currentProfit());

    // Tests the ref for null first, because the marshaller may hold no aircraft between two
    // requests.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return marshaller.aircraft && marshaller.aircraft.Get() != first.Get(); }, 5.0))
        << "the freed stand gets the next aircraft";
    EXPECT_EQ(marshaller.aircraft->targetSpot.Get(), &stand);
    EXPECT_TRUE(StepUntil(
        tw, [&] { return Near(body, *workPoint) && animator.GetBool("Work"); }, 3.0));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

} // namespace
