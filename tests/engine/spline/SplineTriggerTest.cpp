/*
 * Drives followers over paths that carry triggers and checks what a TriggerProbe noted. A test
 * builds a world with the spline test types, hangs triggers on a path, puts a follower on it with
 * a speed and a starting percent, steps frames and then reads probe.calls. A frame is a sixtieth
 * of a second, so speed and frame count together decide where the follower stands. The tests
 * settle what counts as a crossing, in which order crossings are reported, which components are
 * called and how faulty triggers are logged.
 */
#include "engine/core/Log.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "tests/engine/spline/SplineTestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::SplineTriggerDirection;
using splinetest::MakeFollower;
using splinetest::MakePath;
using splinetest::MakeProbe;
using splinetest::TriggerAt;
using splinetest::TriggerProbe;
using testsupport::TestWorld;

// Ten units long and straight, so percent p lies at x = 10p and a speed of 10 covers the path in
// one second.
const std::vector<glm::vec3> kLine = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};

TEST(SplineTrigger, FiresOncePerCrossingInItsDirection) {
    struct Case {
        float speed;
        double start;
        double trigger;
        SplineTriggerDirection direction;
        std::size_t calls;
    };
    const SplineTriggerDirection forward = SplineTriggerDirection::Forward;
    const SplineTriggerDirection backward = SplineTriggerDirection::Backward;
    const SplineTriggerDirection both = SplineTriggerDirection::Both;
    // Rows that start on their trigger expect no call, while rows whose trigger sits at the end
    // they run to expect one: arriving counts, leaving doesn't. At speed 250 a frame covers about
    // 4.2 units, so the follower goes from x 1 to past x 5 in its first step and must still meet
    // the trigger between.
    const Case cases[] = {
        {10, 0.1, 0.5, forward, 1},  {10, 0.1, 0.5, backward, 0},  {10, 0.1, 0.5, both, 1},
        {-10, 0.9, 0.5, forward, 0}, {-10, 0.9, 0.5, backward, 1}, {-10, 0.9, 0.5, both, 1},
        {10, 0.6, 0.5, both, 0},     {-10, 0.4, 0.5, both, 0},     {10, 0.5, 0.5, both, 0},
        {-10, 0.5, 0.5, both, 0},    {10, 0.1, 1.0, forward, 1},   {-10, 0.9, 0.0, backward, 1},
        {10, 0.0, 0.0, both, 0},     {250, 0.1, 0.5, forward, 1},
    };
    for (const Case& c : cases) {
        const std::string label = "speed " + std::to_string(c.speed) + " from " + std::to_string(c.start) +
                                  " over " + std::to_string(c.trigger) + " direction " +
                                  std::to_string(static_cast<int>(c.direction));
        // A fresh world for each row keeps the calls of one case out of the count of the next.
        TestWorld tw(splinetest::SplineWorldOptions());
        TriggerProbe& probe = MakeProbe(tw.world());
        engine::SplinePath& path = MakePath(tw.world(), "Line", kLine);
        path.AddTrigger(TriggerAt(c.trigger, c.direction, probe));
        engine::SplineFollower& follower = MakeFollower(tw.world(), path, c.speed, c.start);
        tw.Step(120); // the whole path and then some, standing at its end
        ASSERT_EQ(probe.calls.size(), c.calls) << label;
        if (c.calls > 0) {
            EXPECT_EQ(probe.calls[0].passer, follower.sceneObject().Id()) << label;
            // The receiver sees the follower at the trigger's own percent, not where the step
            // would have ended, so the follower has to be placed there before the call.
            EXPECT_DOUBLE_EQ(probe.calls[0].percent, c.trigger) << "met where it sits: " << label;
        }
    }
}

// At speed 1000 a frame is worth about 16.7 units, more than the whole path, so all five triggers
// fall into a single step.
TEST(SplineTrigger, OneBigStepMeetsEveryTriggerInPathOrder) {
    for (const float speed : {1000.0F, -1000.0F}) {
        TestWorld tw(splinetest::SplineWorldOptions());
        TriggerProbe& probe = MakeProbe(tw.world());
        engine::SplinePath& path = MakePath(tw.world(), "Line", kLine);
        // Added out of order, so path order can't come from the order of adding, and with 0.4
        // twice, so triggers that share a place must both fire.
        for (const double percent : {0.7, 0.2, 0.9, 0.4, 0.4}) {
            path.AddTrigger(TriggerAt(percent, SplineTriggerDirection::Both, probe));
        }
        MakeFollower(tw.world(), path, speed, speed > 0 ? 0.0 : 1.0);
        tw.Step();
        const std::vector<double> expected = speed > 0 ? std::vector<double>{0.2, 0.4, 0.4, 0.7, 0.9}
                                                       : std::vector<double>{0.9, 0.7, 0.4, 0.4, 0.2};
        EXPECT_EQ(probe.Percents(), expected) << speed;
        tw.Step(10);
        EXPECT_EQ(probe.calls.size(), 5U) << "standing at the end meets nothing more";
    }
}

// A frame at speed 7 moves about 0.117 units, so x 5.5 is reached inside the 48th step, which
// would otherwise end at x 5.6. Halting has to drop the rest of that step.
TEST(SplineTrigger, AReceiverThatHaltsTheFollowerStopsItOnTheTriggerAndItNeverFiresTwiceThere) {
    TestWorld tw(splinetest::SplineWorldOptions());
    TriggerProbe& probe = MakeProbe(tw.world());
    engine::SplinePath& path = MakePath(tw.world(), "Line", kLine);
    path.AddTrigger(TriggerAt(0.55, SplineTriggerDirection::Both, probe, "Halt"));
    engine::SplineFollower& follower = MakeFollower(tw.world(), path, 7.0F, 0.0);
    tw.Step(120);
    ASSERT_EQ(probe.calls.size(), 1U);
    EXPECT_DOUBLE_EQ(follower.percent(), 0.55) << "halted on the spot, not at the end of the step";
    EXPECT_LT(glm::distance(follower.transform().position(), glm::vec3(5.5F, 0, 0)), 1e-4F);

    // Five frames carry the follower from x 5.5 to about 6.1. Twenty frames back are worth 2.3
    // units, enough to meet the trigger again, where Halt stops it a second time.
    follower.SetFollow(true);
    tw.Step(5);
    EXPECT_EQ(probe.calls.size(), 1U) << "leaving the trigger is not a crossing";
    follower.SetSpeed(-7.0F);
    tw.Step(20);
    EXPECT_EQ(probe.calls.size(), 2U) << "coming back over it is";
}

// The two jumps pass over 0.5 once in each direction. The follower's own travel is a sixtieth of a
// unit per frame, far too little to reach the trigger, so a call could come only from a jump.
TEST(SplineTrigger, JumpsMeetNoTriggers) {
    TestWorld tw(splinetest::SplineWorldOptions());
    TriggerProbe& probe = MakeProbe(tw.world());
    engine::SplinePath& path = MakePath(tw.world(), "Line", kLine);
    path.AddTrigger(TriggerAt(0.5, SplineTriggerDirection::Both, probe));
    engine::SplineFollower& follower = MakeFollower(tw.world(), path, 1.0F, 0.1);
    tw.Step();
    follower.SetPercent(0.9);
    tw.Step();
    follower.SetPercent(0.2);
    tw.Step();
    EXPECT_TRUE(probe.calls.empty());
}

// Starting at a quarter, a lap forwards meets the middle and then the seam, a lap backwards the
// seam and then the middle. Both end at a quarter again, well away from either trigger, so
// rounding can't add or lose a crossing.
TEST(SplineTrigger, OnAClosedPathEveryLapCrossesTheSeamTriggerOnce) {
    for (const float lapsPerSecond : {1.0F, -1.0F}) {
        TestWorld tw(splinetest::SplineWorldOptions());
        TriggerProbe& probe = MakeProbe(tw.world());
        engine::SplinePath& loop =
            MakePath(tw.world(), "Loop", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
        loop.AddTrigger(TriggerAt(0.0, SplineTriggerDirection::Both, probe));
        loop.AddTrigger(TriggerAt(1.0, SplineTriggerDirection::Both, probe, "Other"));
        loop.AddTrigger(TriggerAt(0.5, SplineTriggerDirection::Both, probe));
        // A speed of one path length per second makes one lap last 60 frames, whatever length the
        // curve has.
        MakeFollower(tw.world(), loop, lapsPerSecond * static_cast<float>(loop.length()), 0.25);
        tw.Step(120); // two laps from a quarter: two passes over the seam and two over the middle
        std::size_t seam = 0;
        std::size_t middle = 0;
        std::size_t other = 0;
        for (const TriggerProbe::Call& call : probe.calls) {
            other += call.operation == "Other" ? 1 : 0;
            // Counts a seam crossing by not being at 0.5, so it doesn't matter whether the
            // follower's percent reads 0 or 1 there.
            seam += call.operation == "Cross" && call.percent != 0.5 ? 1 : 0;
            middle += call.operation == "Cross" && call.percent == 0.5 ? 1 : 0;
        }
        EXPECT_EQ(seam, 2U) << lapsPerSecond;
        EXPECT_EQ(other, 2U) << "0 and 1 are the same place on a loop";
        EXPECT_EQ(middle, 2U) << lapsPerSecond;
    }
}

// Both probes sit on one object. The trigger at 0.3 names a component type and reaches just the
// first probe of that type; the one at 0.6 names none and reaches both. That gives two calls for
// the first probe and one for the second.
TEST(SplineTrigger, ReachesTheNamedComponentOrEveryComponentWithTheOperation) {
    TestWorld tw(splinetest::SplineWorldOptions());
    engine::SceneObject& receiver = tw->CreateObject("Receiver");
    TriggerProbe& first = *receiver.AddComponent<TriggerProbe>();
    TriggerProbe& second = *receiver.AddComponent<TriggerProbe>();
    engine::SplinePath& path = MakePath(tw.world(), "Line", kLine);
    engine::SplineTrigger named = TriggerAt(0.3, SplineTriggerDirection::Forward, first);
    named.component = "TriggerProbe";
    path.AddTrigger(named);
    path.AddTrigger(TriggerAt(0.6, SplineTriggerDirection::Forward, first, "Other"));
    MakeFollower(tw.world(), path, 10.0F);
    tw.Step(60);
    ASSERT_EQ(first.calls.size(), 2U);
    EXPECT_EQ(first.calls[0].operation, "Cross");
    EXPECT_EQ(first.calls[1].operation, "Other");
    ASSERT_EQ(second.calls.size(), 1U) << "a message reaches every component that answers";
    EXPECT_EQ(second.calls[0].operation, "Other");
}

TEST(SplineTrigger, FaultyTriggersAreWarningsNeverCrashes) {
    // The capture has to be there before the path wakes, as the first warnings come from that
    // moment.
    engine::LogCapture log;
    TestWorld tw(splinetest::SplineWorldOptions());
    TriggerProbe& probe = MakeProbe(tw.world());
    engine::SceneObject& holder = tw->CreateObject("Holder");
    // The holder stays inactive while the path is filled, so the check on waking sees all three
    // triggers at once.
    holder.SetActive(false);
    engine::SplinePath& path = *holder.AddComponent<engine::SplinePath>();
    path.SetPoints(kLine);
    path.AddTrigger(TriggerAt(0.2, SplineTriggerDirection::Both, probe, "NoSuchOperation"));
    engine::SplineTrigger wrongType = TriggerAt(0.4, SplineTriggerDirection::Both, probe);
    wrongType.component = "NoSuchType";
    path.AddTrigger(wrongType);
    engine::SplineTrigger orphan = TriggerAt(0.6, SplineTriggerDirection::Both, probe);
    orphan.name = "orphan";
    orphan.receiver = nullptr;
    path.AddTrigger(orphan);
    holder.SetActive(true); // wakes the path, which checks its triggers
    EXPECT_TRUE(
        log.Contains("SplinePath 'Holder': trigger 0 ('') calls 'NoSuchOperation', which no component of "
                     "'Probe' has."));
    EXPECT_TRUE(
        log.Contains("SplinePath 'Holder': trigger 1 ('') names the unknown component type 'NoSuchType'."));
    EXPECT_TRUE(log.Contains("SplinePath 'Holder': trigger 2 ('orphan') has no receiver."));

    // Drops the warnings of the waking check, so that the count below covers the crossings alone.
    log.Clear();
    MakeFollower(tw.world(), path, 10.0F);
    tw.Step(60);
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 3U) << "one per faulty crossing";
    EXPECT_TRUE(log.Contains("Spline trigger 'orphan' (Cross) has no receiver."));
}

} // namespace
