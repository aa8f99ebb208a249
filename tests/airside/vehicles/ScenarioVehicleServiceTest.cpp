/*
 * Drives one vehicle through a whole service in an authored scene, with the world's own frame loop
 * doing the work between checks. Small helpers find components by scene path and step frames until
 * the journal holds a given entry. The test hands the vehicle its stand, path, steps and station,
 * then attaches the journal, because the step listeners need the steps that Initialize creates.
 * After that the path triggers, the step timers and the tower move the vehicle on, and the order
 * of journal entries is the final check.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/Registration.h"
#include "framework/data/SaveData.h"
#include "tests/airside/vehicles/VehicleRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::TestWorld;
using vehicletest::DispatchableVehicle;
using vehicletest::Journal;

TestWorld MakeServiceRoad() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "airside";
    // The scene's vehicle is looked up as this test class, so the type has to be registered under
    // its name before the scene loads.
    options.extraTypes = [](engine::TypeRegistry& registry) {
        registry.Component<DispatchableVehicle>("DispatchableVehicle").Base<Vehicle>();
    };
    return TestWorld(options);
}

// The path must lead to an object that carries a T: both pointers are dereferenced unchecked.
template <class T>
T& Find(TestWorld& tw, const std::string& path) {
    return *tw->Find(path)->GetComponent<T>();
}

// Also inactive objects, unlike the world's search.
engine::SceneObject& Object(TestWorld& tw, const std::string& path) {
    return *tw->scenes().activeScene().FindByPath(path);
}

float ScaleOf(TestWorld& tw, const std::string& path) {
    return Object(tw, path).transform().localScale().x;
}

// The limit is in game seconds. An entry already noted returns true without a step, and the last
// look at the journal counts an entry made in the final step. TimeOf gives -1 for an unknown
// entry, hence the comparisons with zero.
bool StepUntil(TestWorld& tw, const Journal& journal, const std::string& what, double seconds) {
    const double end = tw->time().time() + seconds;
    while (journal.TimeOf(what) < 0.0 && tw->time().time() < end) {
        tw.Step();
    }
    return journal.TimeOf(what) >= 0.0;
}

// One vehicle of the authored road: in along its path to the stand, served step by step, held while the
// station's vault is full, dispatched by air-traffic control once the vault is collected, pushed back
// along the outgoing path and counted into the collection at its end.
TEST(ScenarioVehicleService, TheRoadOfOneVehicleFromArrivalToItsCount) {
    TestWorld tw = MakeServiceRoad();
    // Unlocked before the load, because the vehicle chooses among unlocked models when it becomes
    // active.
    SaveData::UnlockVehicle("Prop");
    ASSERT_TRUE(tw.LoadScene("ServiceRoad"));
    auto& vehicle = Find<DispatchableVehicle>(tw, "Airliner");
    auto& station = Find<Workstation>(tw, "Station");
    auto& vault = Find<Vault>(tw, "Station/Vault");
    auto& atc = Find<AtcConrol>(tw, "Station/Tower");
    auto& spot = Find<ReservationSpotVehicle>(tw, "Stand");
    auto& bar = Find<ProgressBarVehicle>(tw, "Airliner/Bar");
    auto& follower = Find<engine::SplineFollower>(tw, "Airliner");
    auto* journal = tw->CreateObject("Journal").AddComponent<Journal>();

    ASSERT_NE(vehicle.vehicleSO, nullptr);
    EXPECT_EQ(vehicle.vehicleSO->vehicleName, "Prop Liner");
    EXPECT_NE(tw->Find("Airliner/Gfx/PropBody"), nullptr) << "the model is shown under gfx";
    EXPECT_EQ(vehicle.initialSpeed, 6.0F);
    EXPECT_TRUE(atc.IsLock());

    // As the spawner hands it over.
    spot.Unlock();
    spot.MakeBusy();
    vehicle.Initialize(spot, Find<engine::SplinePath>(tw, "Roads/In"),
                       tw->assets().Find<ProcessGroup>("group-apron"), station);
    journal->Watch(vehicle);
    journal->WatchSteps(vehicle);

    ASSERT_TRUE(StepUntil(tw, *journal, "arrived", 5.0)) << "the stand trigger on the path";
    // The trigger lies 18 units along the path, so at speed 6 it is reached after 3 seconds.
    EXPECT_NEAR(journal->TimeOf("arrived"), 18.0 / 6.0, 0.05);
    tw.StepSeconds(0.6);
    EXPECT_EQ(follower.speed(), 0.0F);
    EXPECT_LT(follower.percent(), 1.0) << "ramped to a halt short of the path's end";
    // The first step starts at the arrival and the bar follows it: 0.6 of 1.5 seconds is 0.4 of
    // the slider.
    EXPECT_NEAR(bar.slider.Get()->value(), 0.6F / 1.5F, 0.03F);

    ASSERT_TRUE(StepUntil(tw, *journal, "finished refuel", 2.0));
    tw.StepSeconds(0.2);
    EXPECT_EQ(ScaleOf(tw, "Airliner/Bar/Ready"), 1.0F);
    EXPECT_TRUE(Object(tw, "Airliner/Bar/Ready/Apron").activeSelf()) << "the apron icon";
    EXPECT_FALSE(Object(tw, "Airliner/Bar/Ready/Bay").activeSelf());

    // One deposit maxes this vault, which is what makes the next tap be refused.
    vault.Increase(station.currentProfit());
    ASSERT_TRUE(vault.CheckIsMaxed()) << "another vehicle's pay filled it";
    ASSERT_TRUE(StepUntil(tw, *journal, "finished departing", 2.0));
    EXPECT_TRUE(vehicle.ready);
    tw.StepSeconds(0.2);
    EXPECT_EQ(ScaleOf(tw, "Airliner/Bar/VaultFull"), 1.0F);
    EXPECT_EQ(ScaleOf(tw, "Airliner/Bar/Ready"), 0.0F);

    // The base class announces the tap before the vault is checked, so this refused one still
    // appears in the journal. The vehicle stays ready.
    vehicle.OnClick();
    EXPECT_FALSE(vehicle.dispatched) << "held while the vault is full";
    atc.SetEnabled(true);
    EXPECT_FALSE(atc.IsLock()) << "the station's upgrade unlocks it";
    vault.Collect();
    tw.StepSeconds(0.15);
    ASSERT_TRUE(vehicle.dispatched) << "air-traffic control sent it once the ready group was back";
    // Collect took the earlier pay, so this single deposit is the vehicle's own, made on dispatch.
    EXPECT_EQ(vault.GetCurrentCount(), 1);
    EXPECT_FLOAT_EQ(vault.GetTotalMoneyValue(), station.currentProfit());
    EXPECT_EQ(spot.currentState, ReservationSpotState::Available);
    EXPECT_EQ(follower.path(), &Find<engine::SplinePath>(tw, "Roads/Out"));

    ASSERT_TRUE(StepUntil(tw, *journal, "final", 6.0)) << "pushed back to the end trigger";
    EXPECT_LT(follower.speed(), 0.0F) << "backwards along the outgoing path";
    EXPECT_EQ(SaveData::GetVehicleCount("Prop"), 1);
    EXPECT_FALSE(bar.sceneObject().activeSelf()) << "the bar put itself away when the vehicle left";

    // The second "clicked" is the tower's tap, as the test itself taps once.
    const std::vector<std::string> expected = {"arrived",
                                               "started refuel",
                                               "finished refuel",
                                               "started departing",
                                               "finished departing",
                                               "clicked",
                                               "clicked",
                                               "leaving",
                                               "final"};
    EXPECT_EQ(journal->Names(), expected);
}

} // namespace
