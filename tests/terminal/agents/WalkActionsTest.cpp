/*
 * Exercises the walking actions of the agent graphs on a plain hall with a counter in it. Each
 * test makes a walker and a target, starts a graph with values on its blackboard, and follows the
 * graph by its state name: Go while walking, then Arrived or Failed. Starting a graph already runs
 * its first state, so immediate successes and refusals are checked without stepping. Later
 * effects, such as a moved or destroyed target, need frames to pass before they can be seen.
 * Besides the state, the tests check what an action leaves behind: the animator flag and the
 * agent's path.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/fsm/Blackboard.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/fsm/GraphSystem.h"
#include "engine/nav/NavMesh.h"
#include "tests/terminal/agents/AgentTestSupport.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace {

using agenttest::HorizontalDistance;
using agenttest::MakeWalker;
using agenttest::RunGraph;
using agenttest::StepUntilState;
using testsupport::TestWorld;

// At 60 frames a second this is 20 seconds, ample for the routes here: 12 units at speed 4 take 3
// seconds in a straight line.
constexpr int kWalkFrames = 1200;

class WalkAction : public ::testing::Test {
protected:
    void SetUp() override { agenttest::LoadPlainHall(tw); }

    engine::SceneObject& Spot(const glm::vec3& position, const std::string& name = "Spot") {
        engine::SceneObject& spot = tw->CreateObject(name);
        spot.transform().SetPosition(position);
        return spot;
    }

    // The keep value is the distance at which the walk counts as arrived. The target may be null,
    // which the graph has to turn into a failure.
    engine::GraphOwner& Walk(engine::NavMeshAgent& walker, engine::SceneObject* target, float keep = 0.1F) {
        return RunGraph(walker.sceneObject(), "walk", [target, keep](engine::Blackboard& blackboard) {
            blackboard.SetObject("target", target);
            blackboard.Set("keep", keep);
        });
    }

    // Declared before the world, so it is constructed first and destroyed last, and messages
    // logged while the world is being built are captured too.
    engine::LogCapture log;
    TestWorld tw{agenttest::AgentWorld()};
};

TEST_F(WalkAction, WalksAroundTheCounterToItsTargetAnimatingOnlyWhileItWalks) {
    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-6, 0, 0});
    auto& animator = *walker.GetComponent<engine::Animator>();
    engine::SceneObject& target = Spot({6, 0, 0});
    engine::GraphOwner& owner = Walk(walker, &target, 0.2F);

    EXPECT_TRUE(animator.GetBool("Walk"));
    EXPECT_FLOAT_EQ(walker.speed(), 4.0F) << "the action's default speed";
    EXPECT_EQ(StepUntilState(tw, owner, "Arrived", "Failed", kWalkFrames), "Arrived");
    // The keep distance of 0.2 plus a small margin, since the walker stops within reach of the
    // target and not on top of it.
    EXPECT_LE(HorizontalDistance(walker.transform().position(), target.transform().position()), 0.25F);
    EXPECT_GT(tw->time().time(), 12.0 / 4.0) << "the way round the counter is longer than the straight line";
    EXPECT_FALSE(animator.GetBool("Walk"));
    EXPECT_FALSE(walker.hasPath()) << "the path is cleared when the action ends";
}

TEST_F(WalkAction, StartedWithinReachSucceedsAtOnceWithoutMovingOrTouchingTheAnimator) {
    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-6, 0, 0});
    tw.Step();
    const glm::vec3 start = walker.transform().position();
    // The target is 0.05 away, inside the default keep distance of 0.1. It is placed from the
    // position after one frame, because that is where the agent really stands.
    engine::SceneObject& target = Spot(start + glm::vec3(0.05F, 0.0F, 0.0F));
    engine::GraphOwner& owner = Walk(walker, &target);

    EXPECT_EQ(owner.currentStateName(), "Arrived");
    // Asking whether the parameter exists is stricter than reading it: a flag set to true and back
    // to false would still have left a parameter behind.
    EXPECT_FALSE(walker.GetComponent<engine::Animator>()->HasParameter("Walk"));
    tw.Step(10);
    EXPECT_EQ(walker.transform().position(), start);
}

TEST_F(WalkAction, FailsWithoutATargetAndWhenTheTargetGoesOnTheWay) {
    engine::NavMeshAgent& lost = MakeWalker(tw.world(), {-6, 0, 0}, "Lost");
    EXPECT_EQ(Walk(lost, nullptr).currentStateName(), "Failed");

    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-6, 0, -6});
    engine::SceneObject& target = Spot({6, 0, -6});
    engine::GraphOwner& owner = Walk(walker, &target);
    // Half a second into a walk of 12 units the walker is still on its way, so the target
    // disappears in the middle of the action.
    tw.Step(30);
    ASSERT_EQ(owner.currentStateName(), "Go");
    tw->Destroy(target);
    tw.Step(2);
    EXPECT_EQ(owner.currentStateName(), "Failed");
    EXPECT_FALSE(walker.GetComponent<engine::Animator>()->GetBool("Walk"));
}

TEST_F(WalkAction, ARefusedDestinationFailsTheAction) {
    struct Case {
        const char* what;
        glm::vec3 target;
    };
    // Each target is out of reach for a different reason: distance, height, or lying just outside
    // the floor.
    const std::vector<Case> refused{
        {"far off the floor", {60, 0, 0}},
        {"high above the floor", {-6, 8, 0}},
        {"beyond the floor's edge", {-6, 0, 13}},
    };
    for (const Case& c : refused) {
        engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-6, 0, 5}, c.what);
        engine::SceneObject& target = Spot(c.target, std::string(c.what) + " target");
        engine::GraphOwner& owner = Walk(walker, &target);
        // The refusal shows before any frame is stepped. The ten frames afterwards check that the
        // walker was not sent off towards some nearby substitute.
        EXPECT_EQ(owner.currentStateName(), "Failed") << c.what;
        EXPECT_FALSE(walker.GetComponent<engine::Animator>()->GetBool("Walk")) << c.what;
        tw.Step(10);
        EXPECT_LT(HorizontalDistance(walker.transform().position(), {-6, 0, 5}), 0.01F) << c.what;
    }
}

TEST_F(WalkAction, ATargetThatBarelyMovesCausesNoNewRequestButARealMoveIsFollowed) {
    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-10, 0, -6});
    engine::SceneObject& target = Spot({-2, 0, -6});
    engine::GraphOwner& owner = Walk(walker, &target);
    tw.Step();
    const glm::vec3 first = walker.destination();
    for (int frame = 0; frame < 5; ++frame) {
        // Five nudges add up to 0.000005 units. The destination is compared exactly, so even a
        // tiny new request would show.
        target.transform().Translate({1e-6F, 0.0F, 0.0F});
        tw.Step();
        EXPECT_EQ(walker.destination(), first) << "frame " << frame;
    }
    target.transform().Translate({0.0F, 0.0F, 3.0F});
    tw.Step();
    // The target started at z -6 and moved by 3, so the destination must follow to -3 within one
    // frame.
    EXPECT_NEAR(walker.destination().z, -3.0F, 1e-3F);
    EXPECT_EQ(StepUntilState(tw, owner, "Arrived", "Failed", kWalkFrames), "Arrived");
    EXPECT_LE(HorizontalDistance(walker.transform().position(), target.transform().position()), 0.15F);
}

TEST_F(WalkAction, TheOverrideAnimatorWalksInsteadOfTheOwnOne) {
    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-6, 0, -6});
    engine::SceneObject& target = Spot({-2, 0, -6});
    auto& rider = *tw->CreateObject("Rider").AddComponent<engine::Animator>();
    engine::GraphOwner& owner = RunGraph(walker.sceneObject(), "walk", [&](engine::Blackboard& blackboard) {
        blackboard.SetObject("target", &target);
        blackboard.SetObject("animator", &rider);
    });
    EXPECT_TRUE(rider.GetBool("Walk"));
    // The walker's own animator must be left alone altogether, so the check is that the parameter
    // was not even created.
    EXPECT_FALSE(walker.GetComponent<engine::Animator>()->HasParameter("Walk"));
    // Stopping from outside takes another way out than arriving or failing, yet it has to clean up
    // the flag and the path just the same.
    owner.StopGraph();
    EXPECT_FALSE(rider.GetBool("Walk")) << "stopping the graph stops the walk";
    EXPECT_FALSE(walker.hasPath());
}

TEST_F(WalkAction, WalkNearEndsWithinTwoUnitsOfItsTargetOnTheSurface) {
    // The targets are spread over the hall so that walks go in different directions and some spots
    // near them may meet the counter or an edge.
    const std::vector<glm::vec3> targets{{6, 0, 0}, {-10, 0, 7}, {12, 0, -8}, {1.5F, 0, 5}, {-3, 0, -9}};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-12, 0, -2}, "Walker " + std::to_string(i));
        engine::SceneObject& target = Spot(targets[i]);
        engine::GraphOwner& owner =
            RunGraph(walker.sceneObject(), "walk-near",
                     [&target](engine::Blackboard& b) { b.SetObject("target", &target); });
        ASSERT_EQ(StepUntilState(tw, owner, "Arrived", "Failed", kWalkFrames), "Arrived") << i;
        const glm::vec3 at = walker.transform().position();
        // Two units is the largest offset from the target, and 0.1 allows for the walker stopping
        // just short of its chosen spot.
        EXPECT_LE(HorizontalDistance(at, targets[i]), 2.0F + 0.1F) << i;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(at, 0.1F, engine::NavMesh::AllAreas).hit) << i;
        // Walker and target are removed and a frame is stepped, so the next round starts without
        // the previous pair in the hall.
        tw->Destroy(walker.sceneObject());
        tw->Destroy(target);
        tw.Step();
    }
}

TEST_F(WalkAction, WalkNearATargetFarAboveTheSurfaceKeepsThePlainOffsetAndIsRefused) {
    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-6, 0, -6});
    // Nine units up, there is no surface near the spot to snap to, so the destination stays in the
    // air and the agent refuses it.
    engine::SceneObject& target = Spot({-6, 9, -2});
    engine::GraphOwner& owner = RunGraph(walker.sceneObject(), "walk-near", [&target](engine::Blackboard& b) {
        b.SetObject("target", &target);
    });
    EXPECT_EQ(owner.currentStateName(), "Failed");
}

TEST_F(WalkAction, WalkNearFollowsItsSpotWhenTheTargetTurnsAndMoves) {
    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-12, 0, -6});
    engine::SceneObject& target = Spot({-8, 0, 4});
    engine::GraphOwner& owner = RunGraph(walker.sceneObject(), "walk-near", [&target](engine::Blackboard& b) {
        b.SetObject("target", &target);
    });
    tw.Step();
    // The spot is kept relative to the target, so its offset is noted before the target changes.
    // Only the offset's length and direction can be compared afterwards.
    const glm::vec3 offset = walker.destination() - target.transform().position();
    target.transform().SetPosition({6, 0, 4});
    target.transform().SetEulerAngles({0, 90, 0});
    tw.Step();
    const glm::vec3 turned = walker.destination() - target.transform().position();
    EXPECT_NEAR(glm::length(glm::vec2(turned.x, turned.z)), glm::length(glm::vec2(offset.x, offset.z)),
                0.05F);
    // A quarter turn about the vertical axis maps an offset (x, z) to (z, -x). An offset of (1,
    // 0.5), for example, becomes (0.5, -1).
    EXPECT_NEAR(turned.x, offset.z, 0.05F) << "the spot turned with the target";
    EXPECT_NEAR(turned.z, -offset.x, 0.05F);
    EXPECT_EQ(StepUntilState(tw, owner, "Arrived", "Failed", kWalkFrames), "Arrived");
}

TEST_F(WalkAction, WalkVector3BoundToAnObjectWalksToItsPositionThroughTheConverter) {
    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-6, 0, 6});
    engine::SceneObject& spot = Spot({8, 0, 6});
    // The blackboard holds an object where the action wants a vector, so the walk works only if
    // the conversion is registered before the graph starts.
    engine::GraphOwner& owner = RunGraph(walker.sceneObject(), "walk-vector",
                                         [&spot](engine::Blackboard& b) { b.SetObject("spot", &spot); });
    EXPECT_EQ(StepUntilState(tw, owner, "Arrived", "Failed", kWalkFrames), "Arrived");
    EXPECT_LE(HorizontalDistance(walker.transform().position(), spot.transform().position()), 0.15F);
    EXPECT_FALSE(log.Contains("does not convert")) << "the converter was there from the first scene on";
}

TEST_F(WalkAction, AnOwnerWithoutAnAgentFailsWithAWarning) {
    // This object gets no agent, so the action must fail at the start and name its owner in the
    // log.
    engine::SceneObject& loner = tw->CreateObject("Loner");
    engine::SceneObject& target = Spot({6, 0, 0});
    engine::GraphOwner& owner =
        RunGraph(loner, "walk", [&target](engine::Blackboard& b) { b.SetObject("target", &target); });
    EXPECT_EQ(owner.currentStateName(), "Failed");
    EXPECT_TRUE(log.Contains("'Loner' has no NavMeshAgent to walk with."));
}

} // namespace
