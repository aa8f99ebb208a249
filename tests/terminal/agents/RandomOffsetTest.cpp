/*
 * Tests the action that shifts a blackboard vector by a random horizontal offset. The first test
 * runs it many times through a graph and checks the length of every shift, the second feeds chosen
 * points to the offset function, and the third checks the log line that a shift writes.
 */
#include "terminal/agents/RandomOffset.h"
#include "engine/core/Log.h"
#include "engine/fsm/Blackboard.h"
#include "tests/terminal/agents/AgentTestSupport.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

TEST(RandomOffset, MovesTheBoundVectorHorizontallyWithinTheRing) {
    struct Case {
        float radius;
        float inner;
        float shortest;
    };
    const Case cases[] = {{1.0F, 0.0F, 0.0F}, {1.0F, 0.5F, 0.5F}, {3.0F, 1.0F, 1.0F}};
    for (const Case& c : cases) {
        // Each case gets a new world with the same seed, so a failure can be repeated.
        TestWorld tw(agenttest::AgentWorld(11));
        engine::SceneObject& object = tw->CreateObject("Shifter");
        engine::GraphOwner& owner = agenttest::RunGraph(object, "offset", [&c](engine::Blackboard& b) {
            b.Set("radius", c.radius);
            b.Set("inner", c.inner);
        });
        for (int run = 0; run < 200; ++run) {
            const glm::vec3 before = *owner.blackboard().Get<glm::vec3>("spot");
            ASSERT_TRUE(owner.SendEvent("Shift"));
            // Shifts add up in the variable, so only the difference made by one event is bound by
            // the ring.
            const glm::vec3 moved = *owner.blackboard().Get<glm::vec3>("spot") - before;
            ASSERT_EQ(moved.y, 0.0F) << "never vertically";
            ASSERT_LE(glm::length(moved), c.radius + 1e-4F) << c.radius << "/" << c.inner;
            ASSERT_GE(glm::length(moved), c.shortest - 1e-4F) << c.radius << "/" << c.inner;
        }
    }
}

TEST(RandomOffset, PushesOutwardThenClampsAndLeavesTheCentreAlone) {
    // A zero point has no direction to be pushed in.
    EXPECT_EQ(RandomOffset::OffsetFor({0.0F, 0.0F}, 1.0F, 0.5F), glm::vec3(0.0F))
        << "a zero point stays zero";
    // The inner radius is added along the point's direction: 0.2 + 0.5 = 0.7. Below, -0.9 grows to
    // -1.4 and is cut back to the radius of 1; the second component lands in z.
    const glm::vec3 pushed = RandomOffset::OffsetFor({0.2F, 0.0F}, 1.0F, 0.5F);
    EXPECT_NEAR(pushed.x, 0.7F, 1e-6F);
    const glm::vec3 clamped = RandomOffset::OffsetFor({0.0F, -0.9F}, 1.0F, 0.5F);
    EXPECT_NEAR(clamped.z, -1.0F, 1e-6F);
    EXPECT_EQ(clamped.x, 0.0F);
}

TEST(RandomOffset, LogsEveryStepInFixedTwoDecimalVectors) {
    // As a float 1.005 lies just under that value and so rounds down, while the tiny negative
    // keeps its sign.
    EXPECT_EQ(RandomOffset::Text({1.005F, -0.001F, 1234.5F}), "(1.00, -0.00, 1234.50)");

    engine::LogCapture log;
    TestWorld tw(agenttest::AgentWorld());
    engine::GraphOwner& owner = agenttest::RunGraph(tw->CreateObject("Shifter"), "offset");
    owner.SendEvent("Shift");
    const glm::vec3 after = *owner.blackboard().Get<glm::vec3>("spot");
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.message.starts_with("Random Offset:")) {
            lines.push_back(entry.message);
        }
    }
    ASSERT_EQ(lines.size(), 1U);
    const std::string& line = lines[0];
    const std::string number = "-?[0-9]+\\.[0-9][0-9]";
    const std::string flat = "\\(" + number + ", 0\\.00, " + number + "\\)";
    // The pattern must match the whole line, so its open end covers the last vector, which is
    // compared separately below.
    EXPECT_THAT(line, testing::MatchesRegex("Random Offset:" + flat + " / " + flat +
                                            " / \\(3\\.00, 1\\.00, -2\\.00\\) / .*"));
    EXPECT_TRUE(line.ends_with(" / " + RandomOffset::Text(after))) << line;
}

} // namespace
