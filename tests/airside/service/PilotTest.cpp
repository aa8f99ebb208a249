/*
 * Checks that a pilot's graph starts on OnTutorialFinish and that DestroyReady shrinks the pilot
 * before removing it. Each test builds a PilotRig, which sets the graph and switches its owner
 * off, and then steps the rig's world.
 */
#include "airside/service/Pilot.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "tests/airside/service/CrewMoveChecks.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// A pilot as the level authors one: its graph owner switched off until the tutorial ends.
struct PilotRig {
    TestWorld tw;
    // Built from tw and so declared after it: members are initialized in the order of their
    // declaration.
    engine::SceneObject& body = tw->CreateObject("Pilot");
    engine::GraphOwner& owner = *body.AddComponent<engine::GraphOwner>();
    Pilot& pilot = *body.AddComponent<Pilot>();

    PilotRig() {
        EXPECT_TRUE(crewtest::LoadCrewGraph(tw, "pilot.json"));
        EXPECT_TRUE(owner.SetGraph("pilot"));
        owner.SetEnabled(false);
        pilot.fsmOwner = &owner;
        pilot.animator = body.AddComponent<engine::Animator>();
    }
};

TEST(Pilot, ItsGraphStartsOnlyWhenTheTutorialFinishes) {
    PilotRig rig;
    rig.tw.StepSeconds(2.0);
    EXPECT_FALSE(rig.owner.isRunning());
    rig.pilot.OnTutorialFinish();
    rig.tw.Step();
    EXPECT_TRUE(rig.owner.isRunning());
    EXPECT_EQ(rig.owner.currentStateName(), "LookAround");
}

TEST(Pilot, DestroyReadyShrinksThePilotAwayInAQuarterSecondThenDestroysIt) {
    PilotRig rig;
    const engine::Ref<engine::SceneObject> pilot(rig.body);
    rig.pilot.DestroyReady();
    // The two waits of 0.15 s fall on either side of the 0.25 s shrink, the first midway and the
    // second 0.05 s past its end.
    rig.tw.StepSeconds(0.15);
    ASSERT_TRUE(pilot);
    const float midway = rig.body.transform().localScale().x;
    EXPECT_GT(midway, 0.0F);
    EXPECT_LT(midway, 1.0F);
    rig.tw.StepSeconds(0.15);
    EXPECT_FALSE(pilot) << "gone once it has shrunk";
}

} // namespace
