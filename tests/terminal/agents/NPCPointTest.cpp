/*
 * Tests a visitor's stay at a point and how both are released afterwards. The fixture wires a
 * controller, a point and a visitor whose graph listens for the end of the visit. NpcReached
 * starts the stay: it sets the animation flag, turns the agent off and switches the lamp, sign and
 * cup; when the waiting time is over all of this is undone and the graph receives one of two
 * endings, depending on the point's remaining budget.
 */
#include "terminal/agents/NPCPoint.h"
#include "engine/anim/Animator.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "terminal/agents/NPC.h"
#include "terminal/agents/NPCController.h"
#include "terminal/agents/StringToSceneObject.h"
#include "tests/terminal/agents/AgentTestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// One controller with one point (two levels below it) and one visitor that listens for the end of
// its visit, built in code on a small floor.
class NPCPointVisit : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& floor = tw->CreateObject("Floor");
        floor.AddComponent<engine::NavMeshSurface>()->size = {20, 0, 20};
        ASSERT_TRUE(tw->GetSystem<engine::NavSystem>()->Rebuild());

        engine::SceneObject& hall = tw->CreateObject("Hall");
        controller = hall.AddComponent<NPCController>();
        // With no initial visitors, the one built below is the only one in the tests.
        controller->initialNpcCount = 0;
        engine::SceneObject& group = tw->CreateObject("Points");
        group.transform().SetParent(&hall.transform());
        engine::SceneObject& spot = tw->CreateObject("Bench");
        spot.transform().SetParent(&group.transform());
        spot.transform().SetPosition({2, 0, 2});
        spot.transform().SetEulerAngles({0, 90, 0});
        lamp = &tw->CreateObject("Lamp");
        // Lamp and cup start off and the sign on, the reverse of their states during a visit, so
        // both the switch and its undoing can be seen.
        lamp->SetActive(false);
        sign = &tw->CreateObject("Sign");
        point = spot.AddComponent<NPCPoint>();
        point->waitingTime = 2.0F;
        point->animName = "Sit";
        point->NPC_stringToSceneObject = "Cup";
        point->activateObject = lamp;
        point->deactivateObject = sign;

        engine::SceneObject& body = tw->CreateObject("Visitor");
        // Standing 0.2 beside the point lets the visit test prove that the visitor is moved onto
        // it.
        body.transform().SetPosition({2.2F, 0, 2});
        agent = body.AddComponent<engine::NavMeshAgent>();
        animator = body.AddComponent<engine::Animator>();
        cup = &tw->CreateObject("Cup");
        cup->transform().SetParent(&body.transform());
        cup->SetActive(false);
        body.AddComponent<StringToSceneObject>()->stringToSceneObjects = {{{}, "Cup", cup}};
        owner = &agenttest::RunGraph(body, "visit-listener");
        npc = body.AddComponent<NPC>();
        npc->animator = animator;
        npc->fsmOwner = owner;
        npc->nPCController = controller;
        // One frame lets the new components start, which the tests rely on for the point's
        // registration.
        tw.Step();
    }

    TestWorld tw{agenttest::AgentWorld()};
    NPCController* controller = nullptr;
    NPCPoint* point = nullptr;
    NPC* npc = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    engine::GraphOwner* owner = nullptr;
    engine::SceneObject* lamp = nullptr;
    engine::SceneObject* sign = nullptr;
    engine::SceneObject* cup = nullptr;
};

TEST_F(NPCPointVisit, APointUnderTheControllerRegistersAndDrawsItsBudget) {
    ASSERT_EQ(controller->nPCPoints.size(), 1U);
    EXPECT_EQ(controller->nPCPoints[0].Get(), point);
    // The frame stepped in SetUp has already used a little of the budget, hence the margin.
    EXPECT_GE(point->remainingTime, NPCPoint::kMinimumLifetime - 0.1F);
    const float before = point->remainingTime;
    tw.StepSeconds(1.0);
    EXPECT_NEAR(point->remainingTime, before - 1.0F, 1e-3F) << "counted down by game time";
}

TEST_F(NPCPointVisit, AVisitLastsItsWaitingTimeInRealTimeAndEndsWithThePointFreeAgain) {
    // At half speed 0.9 s of game time are 1.8 s of real time, so a wait counted in game time
    // would still be running at the later checks.
    tw->time().SetTimeScale(0.5F);
    // The test takes the point itself, otherwise finding it free at the end would prove nothing.
    point->SetAvailable(false);
    point->NpcReached(npc);
    EXPECT_TRUE(animator->GetBool("Sit"));
    EXPECT_FALSE(agent->enabled());
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_TRUE(cup->activeSelf());

    tw.StepSeconds(0.9); // real 1.8 s
    EXPECT_TRUE(animator->GetBool("Sit"));
    tw.StepSeconds(0.15); // real 2.1 s: the wait is over, the visitor steps back onto the point
    EXPECT_FALSE(animator->GetBool("Sit"));
    EXPECT_EQ(owner->currentStateName(), "Idle");
    tw.StepSeconds(0.15);
    EXPECT_EQ(owner->currentStateName(), "Completed") << "the point's budget remains";
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(point->IsAvailable());
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_FALSE(cup->activeSelf());
    EXPECT_LT(agenttest::HorizontalDistance(npc->transform().position(), {2, 0, 2}), 1e-3F);
}

TEST_F(NPCPointVisit, AVisitAfterTheBudgetRanOutEndsWithOnDestroyedAndStillFreesThePoint) {
    // The budget of 0.5 s is shorter than the wait of 2 s, so it runs out during the visit.
    point->remainingTime = 0.5F;
    point->SetAvailable(false);
    point->NpcReached(npc);
    tw.StepSeconds(2.5);
    EXPECT_EQ(owner->currentStateName(), "Destroyed");
    EXPECT_TRUE(point->IsAvailable());
}

TEST_F(NPCPointVisit, AVisitorDestroyedDuringItsVisitStillFreesThePoint) {
    point->SetAvailable(false);
    point->NpcReached(npc);
    tw.Step();
    tw->Destroy(npc->sceneObject());
    // The visitor is gone long before the wait ends, so freeing the point and restoring lamp and
    // sign cannot depend on it.
    tw.StepSeconds(2.5);
    EXPECT_TRUE(point->IsAvailable());
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_TRUE(sign->activeSelf());
}

TEST_F(NPCPointVisit, DestroyNpcLeavesTheListAtOnceAndTheObjectAfterItsShrink) {
    // Put in the list by hand, so that there is an entry for DestroyNpc to remove.
    controller->nPCs.emplace_back(npc);
    engine::SceneObject& body = npc->sceneObject();
    // The id can still be looked up after the object is gone, when the reference no longer may be
    // used.
    const engine::ObjectId id = body.Id();
    npc->DestroyNpc();
    EXPECT_TRUE(controller->nPCs.empty());
    tw.StepSeconds(0.1);
    EXPECT_NE(engine::ResolveObject(id), nullptr) << "still shrinking";
    tw.StepSeconds(0.25);
    EXPECT_EQ(engine::ResolveObject(id), nullptr);
}

} // namespace
