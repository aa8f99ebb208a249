#include "airside/aircraft/Aircraft.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "app/airport/Autoplayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using leveltest::At;
using leveltest::ClosestGroundPair;
using leveltest::LevelWorld;
using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// All three stands open, every model unlocked, and every aircraft sent off the moment it is ready: the
// push-backs take turns on the departure lane and an aircraft on the lane stops behind one that is
// turning onto it, so no two aircraft drive through each other, and the traffic keeps flowing.
TEST(ScenarioApronTraffic, AircraftFromThreeStandsShareTheDepartureLaneWithoutDrivingThroughEachOther) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    SaveData::UnlockVehicle("regional");
    SaveData::UnlockVehicle("airliner");
    At<ReservationSpotHandler>(tw, "Apron/Stands").UnlockSpotMax();
    Autoplayer::AddTo(tw.world());
    int departures = 0;
    EventManager::StartListening("OnVehicleCountChanged",
                                 engine::Listener<>::Function([&departures] { ++departures; }));

    float closest = std::numeric_limits<float>::max();
    constexpr int kFrames = 60 * 120;
    for (int frame = 0; frame < kFrames; ++frame) {
        tw.Step();
        closest = std::min(closest, ClosestGroundPair(tw));
    }
    // Two aircraft bodies (8 long, 6 wide) never overlap by more than a wing tip.
    EXPECT_GT(closest, 4.5F);
    // Each aircraft also waits at its stand until the passengers it called have walked out and boarded.
    EXPECT_GE(departures, 10) << "the stands keep turning aircraft over";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

} // namespace
