/*
 * Runs a small graph whose wait state draws a duration between two bounds and then ends with a
 * chosen outcome. The helper passes bounds and outcome through the blackboard, and the tests read
 * the result from the name of the current state.
 */
#include "terminal/agents/WaitRandom.h"
#include "engine/fsm/Blackboard.h"
#include "tests/terminal/agents/AgentTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using testsupport::TestWorld;

engine::GraphOwner& Wait(TestWorld& tw, float low, float high, FinishStatus outcome) {
    return agenttest::RunGraph(tw->CreateObject("Waiter"), "wait-random", [=](engine::Blackboard& b) {
        b.Set("low", low);
        b.Set("high", high);
        // The blackboard receives the outcome as a plain int, so the enum is cast here.
        b.Set("outcome", static_cast<int>(outcome));
    });
}

TEST(WaitRandom, EndsAfterItsTimeAsItWasTold) {
    const struct {
        FinishStatus outcome;
        const char* state;
    } cases[] = {{FinishStatus::Success, "Succeeded"}, {FinishStatus::Failure, "Failed"}};
    for (const auto& c : cases) {
        TestWorld tw(agenttest::AgentWorld());
        engine::GraphOwner& owner = Wait(tw, 2.0F, 2.0F, c.outcome);
        // The two steps bracket the two-second wait: still waiting at 1.95 s, finished at 2.05 s.
        tw.StepSeconds(1.95);
        EXPECT_EQ(owner.currentStateName(), "Wait") << c.state;
        tw.StepSeconds(0.1);
        EXPECT_EQ(owner.currentStateName(), c.state);
    }
}

TEST(WaitRandom, DrawsItsTimeWithinBothEnds) {
    TestWorld tw(agenttest::AgentWorld(5));
    std::vector<engine::GraphOwner*> waiters;
    for (int i = 0; i < 200; ++i) {
        waiters.push_back(&Wait(tw, 1.0F, 3.0F, FinishStatus::Success));
    }
    // A waiter that does not finish keeps -1, which then fails the minimum check below.
    std::vector<int> doneAt(waiters.size(), -1);
    for (int frame = 1; frame <= 200; ++frame) {
        tw.Step();
        for (std::size_t i = 0; i < waiters.size(); ++i) {
            if (doneAt[i] < 0 && waiters[i]->currentStateName() == "Succeeded") {
                doneAt[i] = frame;
            }
        }
    }
    const auto [shortest, longest] = std::minmax_element(doneAt.begin(), doneAt.end());
    // At 60 frames a second, 1 to 3 seconds are frames 60 to 180, with one frame of leeway at the
    // end. Among 200 draws some should fall close to either bound.
    EXPECT_GE(*shortest, 60) << "never before the minimum";
    EXPECT_LE(*longest, 181) << "never after the maximum";
    EXPECT_LT(*shortest, 70) << "the whole range is drawn";
    EXPECT_GT(*longest, 170);
}

TEST(WaitRandom, WaitsNothingWhenBothEndsAreZero) {
    TestWorld tw(agenttest::AgentWorld());
    // No frame is stepped, so a zero wait has to finish while the graph is being started.
    EXPECT_EQ(Wait(tw, 0.0F, 0.0F, FinishStatus::Success).currentStateName(), "Succeeded");
}

} // namespace
