/*
 * Tests the graph actions that move and turn an object, by sending events to one running graph and
 * watching its state, position and facing. Each event enters a state whose action runs for a while
 * and then leads to Done or Failed, except for circling, which goes on until another event
 * arrives. Checks are placed shortly before and after the half second that a move or turn takes.
 */
#include "engine/core/MathUtil.h"
#include "engine/fsm/Blackboard.h"
#include "tests/terminal/agents/AgentTestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// The mover stands at (1, 0, 1) and the target 4 units along x, turned to yaw 90. The graph is
// already running when a test body starts.
class MotionActions : public ::testing::Test {
protected:
    void SetUp() override {
        mover = &tw->CreateObject("Mover");
        mover->transform().SetPosition({1, 0, 1});
        owner = &agenttest::RunGraph(*mover, "motion");
        target = &tw->CreateObject("Target");
        target->transform().SetPosition({5, 0, 1});
        target->transform().SetEulerAngles({0, 90, 0});
        owner->blackboard().SetObject("target", target);
    }

    // The vector is written before the event is sent, because the state entered by the event reads
    // it.
    void Play(const std::string& event, const glm::vec3& vector = glm::vec3(0.0F)) {
        owner->blackboard().Set("vector", vector);
        ASSERT_TRUE(owner->SendEvent(event));
    }
    glm::vec3 Forward() const { return mover->transform().forward(); }
    std::string State() const { return std::string(owner->currentStateName()); }

    TestWorld tw{agenttest::AgentWorld()};
    engine::SceneObject* mover = nullptr;
    engine::SceneObject* target = nullptr;
    engine::GraphOwner* owner = nullptr;
};

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3F) {
    if (glm::distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(MotionActions, MovesWithoutATargetFailAtOnceWithoutMoving) {
    for (const char* event : {"Move", "MoveAndRotate", "Face"}) {
        owner->blackboard().SetObject("target", nullptr);
        Play(event);
        EXPECT_EQ(State(), "Failed") << event;
        // 40 frames are about 0.67 s, longer than a whole move, so a tween started by mistake
        // would show.
        tw.Step(40);
        EXPECT_TRUE(Near(mover->transform().position(), {1, 0, 1})) << event;
        EXPECT_TRUE(Near(Forward(), engine::kForward)) << event;
    }
}

TEST_F(MotionActions, DOMoveReachesTheTargetInHalfASecond) {
    Play("Move");
    tw.StepSeconds(0.25);
    EXPECT_EQ(State(), "Move");
    tw.StepSeconds(0.3);
    EXPECT_EQ(State(), "Done");
    EXPECT_TRUE(Near(mover->transform().position(), {5, 0, 1}));
    EXPECT_TRUE(Near(Forward(), engine::kForward)) << "a move does not turn";
}

TEST_F(MotionActions, DOMoveAndRotateArrivesBeforeItStartsTurning) {
    Play("MoveAndRotate");
    tw.StepSeconds(0.5);
    EXPECT_TRUE(Near(mover->transform().position(), {5, 0, 1}));
    // The wider tolerance allows for the first sliver of the turn, as this check falls right where
    // the move ends.
    EXPECT_TRUE(Near(Forward(), engine::kForward, 0.05F)) << "not turned yet";
    tw.StepSeconds(0.25);
    EXPECT_EQ(State(), "MoveAndRotate");
    // By now 1.05 s have passed, enough for half a second of moving and then half a second of
    // turning.
    tw.StepSeconds(0.3);
    EXPECT_EQ(State(), "Done");
    EXPECT_TRUE(Near(Forward(), target->transform().forward()));
}

TEST_F(MotionActions, TurnsEndFacingTheWayTheyWereAsked) {
    struct Case {
        const char* event;
        glm::vec3 vector;
        glm::vec3 forward;
    };
    const glm::vec3 diagonal = glm::normalize(glm::vec3(1, 0, 1));
    // Direction takes its vector as a heading, LookAt as a point: from (1, 0, 1) to (1, 5, 6) is
    // (0, 5, 5). LookAtXZ drops the height, so (-3, 9, 5) gives (-4, 0, 4).
    const Case cases[] = {
        {"Face", {}, {1, 0, 0}},
        {"FaceVector", {-1, 0, 0}, {-1, 0, 0}},
        {"Direction", {1, 0, 1}, diagonal},
        {"LookAt", {1, 5, 6}, glm::normalize(glm::vec3(0, 5, 5))},
        {"LookAtXZ", {1, 5, 6}, {0, 0, 1}},
        {"LookAtXZ", {-3, 9, 5}, glm::normalize(glm::vec3(-4, 0, 4))},
    };
    for (const Case& c : cases) {
        // Yaw 180 matches none of the expected directions, so no case can pass without turning.
        mover->transform().SetEulerAngles({0, 180, 0});
        Play(c.event, c.vector);
        tw.StepSeconds(0.25);
        EXPECT_EQ(State(), c.event) << "turning takes half a second";
        tw.StepSeconds(0.3);
        EXPECT_EQ(State(), "Done") << c.event;
        EXPECT_TRUE(Near(Forward(), c.forward)) << c.event;
        Play("Rest");
    }
}

TEST_F(MotionActions, StoppingAFaceStopsTheTurnAndAFreshStartIsNotEndedByTheOldTween) {
    Play("Face");
    tw.StepSeconds(0.2);
    Play("Rest");
    const glm::vec3 halfway = Forward();
    tw.StepSeconds(0.5);
    EXPECT_TRUE(Near(Forward(), halfway)) << "the turn stopped with the action";

    Play("Direction", {-1, 0, 0});
    tw.StepSeconds(0.2);
    Play("Rest");
    Play("Direction", {-1, 0, 0});
    // The first tween would have ended 0.5 s after its start, and 0.55 s have passed since then.
    // The second run is only 0.35 s old and must still be going.
    tw.StepSeconds(0.35);
    EXPECT_EQ(State(), "Direction") << "the first tween's end does not end the second run";
    tw.StepSeconds(0.2);
    EXPECT_EQ(State(), "Done");
}

TEST_F(MotionActions, RotateAroundCirclesThePivotUntilTheStateIsLeft) {
    Play("Circle", {1, 0, 3});
    tw.StepSeconds(1.0);
    EXPECT_EQ(State(), "Circle");
    // The offset from the pivot goes from (0, 0, -2) to (-2, 0, 0), a quarter turn in one second.
    EXPECT_TRUE(Near(mover->transform().position(), {-1, 0, 3}, 0.01F)) << "a quarter turn about (1, 0, 3)";
    EXPECT_TRUE(Near(Forward(), {1, 0, 0}, 0.01F)) << "turned with the circle";
    Play("Rest");
    const glm::vec3 resting = mover->transform().position();
    tw.StepSeconds(0.5);
    EXPECT_TRUE(Near(mover->transform().position(), resting));
}

} // namespace
