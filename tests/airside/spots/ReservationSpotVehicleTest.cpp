/*
 * Covers reservation spots for vehicles: the paths and work point they load from a scene, when
 * those paths are built, and what a spot announces on its state changes. Most of the tests load
 * the Apron scene, where waking the handler unlocks Stand1 and leaves Stand2 locked, and tell from
 * the rebuild counters of the roads which stands have been created. The others build a bare stand
 * in an empty world and call its transitions directly.
 */
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "engine/core/World.h"
#include "engine/spline/SplinePath.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// Points the world at the spots fixtures; the scene itself is loaded by the test, so that a failed
// load stops that test through its own assertion.
TestWorld MakeApronWorld() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "spots";
    return TestWorld(options);
}

// Locked stands are inactive, so they are looked up through the handler's list.
ReservationSpotVehicle& Stand(TestWorld& tw, const std::string& name) {
    // The scene has to be loaded first, since the results of Find and GetComponent are used
    // unchecked. An unknown name ends in the runtime_error below, and a spot that is not a vehicle
    // spot makes the reference cast throw std::bad_cast.
    for (const auto& spot : tw->Find("Apron")->GetComponent<ReservationSpotHandler>()->allSpots) {
        if (spot->sceneObject().name() == name) {
            return dynamic_cast<ReservationSpotVehicle&>(*spot);
        }
    }
    throw std::runtime_error("no stand " + name);
}

// Returns the road as const, which is enough to compare its address, read its rebuild count and
// evaluate it.
const engine::SplinePath& Road(TestWorld& tw, const std::string& name) {
    return *tw->Find("Roads/" + name)->GetComponent<engine::SplinePath>();
}

TEST(ReservationSpotVehicle, LoadsItsPathsAndWorkPointFromTheScene) {
    TestWorld tw = MakeApronWorld();
    ASSERT_TRUE(tw.LoadScene("Apron"));
    const ReservationSpotVehicle& stand = Stand(tw, "Stand1");
    EXPECT_EQ(stand.incomingSpline.Get(), &Road(tw, "In1"));
    EXPECT_EQ(stand.outgoingSpline.Get(), &Road(tw, "Out1"));
    EXPECT_EQ(stand.luggageSpline.Get(), &Road(tw, "Luggage"));
    EXPECT_EQ(stand.workPoint.Get(), tw->Find("Apron/Stand1/Marshal"));
    // The two stands differ in this flag, which shows that it comes from the scene and is not one
    // fixed default.
    EXPECT_FALSE(stand.IsReadyToRepair());
    EXPECT_TRUE(Stand(tw, "Stand2").IsReadyToRepair()) << "authored";
}

// Building follows the unlocking of a stand: loading the scene opens Stand1 and builds its two
// driving paths once, while the paths of Stand2 stay at zero until UnlockNextSpot shows that
// stand.
TEST(ReservationSpotVehicle, BuildsItsPathsWhenCreatedAndNotBefore) {
    TestWorld tw = MakeApronWorld();
    ASSERT_TRUE(tw.LoadScene("Apron"));
    ReservationSpotVehicle& first = Stand(tw, "Stand1");
    ASSERT_EQ(first.currentState, ReservationSpotState::Available) << "the handler unlocked it";
    EXPECT_EQ(Road(tw, "In1").rebuildCount(), 1);
    EXPECT_EQ(Road(tw, "Out1").rebuildCount(), 1);
    EXPECT_EQ(Road(tw, "Luggage").rebuildCount(), 0) << "the luggage path is the luggage car's business";
    EXPECT_EQ(Road(tw, "In2").rebuildCount(), 0) << "a locked stand has not been created yet";

    tw->Find("Apron")->GetComponent<ReservationSpotHandler>()->UnlockNextSpot();
    EXPECT_EQ(Stand(tw, "Stand2").currentState, ReservationSpotState::Available);
    EXPECT_EQ(Road(tw, "In2").rebuildCount(), 1);
    EXPECT_EQ(Road(tw, "Out2").rebuildCount(), 1);
    // Evaluating a path that had changed would raise the count to 2, so a count still at 1 proves
    // the earlier build is reused.
    Road(tw, "In1").Evaluate(0.5);
    EXPECT_EQ(Road(tw, "In1").rebuildCount(), 1) << "nothing changed since, so nothing is rebuilt";
}

// None of the three spline references is set here, and there is no handler either, so the test
// unlocks the stand itself. Missing paths must not keep it from becoming Available.
TEST(ReservationSpotVehicle, StandsWithoutPathsStillWake) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Bay");
    auto* bay = object.AddComponent<ReservationSpotVehicle>();
    bay->Unlock();
    EXPECT_EQ(bay->currentState, ReservationSpotState::Available);
    bay->SetReadyToRepair(true);
    EXPECT_TRUE(bay->IsReadyToRepair());
    bay->SetReadyToRepair(false);
    EXPECT_FALSE(bay->IsReadyToRepair());
}

// What one spot announced, in order.
class SpotJournal : public engine::Component {
public:
    std::vector<std::string> lines;
    void Changed() { lines.push_back("changed"); }
    void Unlocked() { lines.push_back("unlocked"); }
};

// The rows form one continuous sequence on a single stand: a step starts from the state the
// previous row left behind, so rows cannot be reordered or dropped on their own. Becoming busy
// announces only the change, while becoming available also fires the unlock event, after the
// change.
TEST(ReservationSpotStates, EachTransitionAnnouncesWhatTheGameReactsTo) {
    enum class Step { Unlock, MakeAvailable, MakeBusy };
    struct Case {
        Step step;
        ReservationSpotState state;
        std::vector<std::string> lines;
        bool shown;
    };
    // One spot's life: unlocked, reserved, freed after service, reserved again, freed twice.
    const Case cases[] = {
        {Step::Unlock, ReservationSpotState::Available, {"changed", "unlocked"}, true},
        {Step::MakeBusy, ReservationSpotState::Busy, {"changed"}, true},
        {Step::MakeAvailable, ReservationSpotState::Available, {"changed", "unlocked"}, true},
        {Step::MakeBusy, ReservationSpotState::Busy, {"changed"}, true},
        {Step::MakeAvailable, ReservationSpotState::Available, {"changed", "unlocked"}, true},
        {Step::MakeAvailable, ReservationSpotState::Available, {"changed", "unlocked"}, true},
    };
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Stand");
    // Hidden before the component is added, like a locked stand in a scene; the first row then
    // shows that unlocking also activates the object.
    object.SetActive(false);
    auto* stand = object.AddComponent<ReservationSpotVehicle>();
    // The journal sits on an object of its own, which stays active while the stand is hidden.
    auto* journal = tw->CreateObject("Journal").AddComponent<SpotJournal>();
    stand->OnStateChanged.Add<&SpotJournal::Changed>(*journal);
    stand->OnUnlocked.AddListener(engine::Bind<&SpotJournal::Unlocked>(*journal));
    EXPECT_EQ(stand->currentState, ReservationSpotState::Locked);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Cleared per step, so the comparison below sees only what this transition announced.
        journal->lines.clear();
        switch (c.step) {
        case Step::Unlock:
            stand->Unlock();
            break;
        case Step::MakeAvailable:
            stand->MakeAvailable();
            break;
        case Step::MakeBusy:
            stand->MakeBusy();
            break;
        }
        EXPECT_EQ(stand->currentState, c.state) << "step " << i;
        EXPECT_EQ(journal->lines, c.lines) << "step " << i;
        EXPECT_EQ(object.activeSelf(), c.shown) << "step " << i;
    }
}

// The handler works with the base type, so it must collect, offer and unlock vehicle stands like
// plain spots. Stand1 is the only open one after loading, which makes even the random pick
// predictable.
TEST(ReservationSpotStates, HandlersTreatVehicleSpotsAsSpots) {
    TestWorld tw = MakeApronWorld();
    ASSERT_TRUE(tw.LoadScene("Apron"));
    auto* handler = tw->Find("Apron")->GetComponent<ReservationSpotHandler>();
    ASSERT_EQ(handler->allSpots.size(), 2U);
    EXPECT_TRUE(handler->triggerable);
    ReservationSpot* offered = handler->GetAvailableSpotRandom();
    ASSERT_EQ(offered, &Stand(tw, "Stand1"));
    offered->MakeBusy();
    EXPECT_EQ(handler->GetAvailableSpotFirst(), nullptr) << "the second stand is still locked";
    // Stand1 is busy and stays so, which leaves the newly opened Stand2 as the only one to offer.
    handler->UnlockSpotMax();
    EXPECT_EQ(handler->GetAvailableSpotFirst(), &Stand(tw, "Stand2"));
}

} // namespace
