/*
 * Checks when coroutines owned by a component start, wait, resume and die. Each test builds its
 * own TestWorld, puts a Runner on a new object and hands one or more of its coroutines to
 * StartRoutine; where a wait matters, Step then moves the world on by whole frames. The coroutines
 * append words to the runner's list, so the tests read from it what ran and in which order. Tests
 * about lifetime watch a shared flag instead, which turns true when the coroutine's frame is
 * freed.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using testsupport::TestWorld;

// Marks a flag when the coroutine frame that holds it is freed.
struct FrameGuard {
    std::shared_ptr<bool> freed;
    // The flag is shared so that a test can still read it once the frame is gone. Any guard that
    // dies sets it, so a copied or temporary guard would report the frame as freed too early.
    ~FrameGuard() { *freed = true; }
};

class Runner : public engine::Component {
public:
    // One list serves all routines of a runner, so entries of routines that run side by side show
    // which got past its wait first.
    std::vector<std::string> steps;

    engine::Routine WaitGame(float seconds) {
        co_await engine::WaitSeconds{seconds};
        steps.push_back("game");
    }
    engine::Routine WaitReal(float seconds) {
        co_await engine::WaitRealSeconds{seconds};
        steps.push_back("real");
    }
    engine::Routine CountFrames(int frames) {
        steps.push_back("begin@" + std::to_string(world().time().frameCount()));
        co_await engine::WaitFrames{frames};
        steps.push_back("end@" + std::to_string(world().time().frameCount()));
    }
    engine::Routine Guarded(std::shared_ptr<bool> freed) {
        // Built in place from the moved parameter, so a single guard exists and it lives in the
        // coroutine frame. The loop below has no exit, which leaves destruction of the frame from
        // outside as the way this guard dies.
        FrameGuard guard{std::move(freed)};
        while (true) {
            co_await engine::WaitFrames{1};
            steps.push_back("tick");
        }
    }
    engine::Routine Inner() {
        steps.push_back("inner-start");
        co_await engine::WaitFrames{2};
        steps.push_back("inner-end");
    }
    engine::Routine Outer() {
        steps.push_back("outer-start");
        co_await Inner();
        steps.push_back("outer-end");
    }
    // Takes a pointer so that the condition reads the caller's current value on each poll; a bool
    // passed by value would stay as it was at the start. The bool must outlive the wait.
    engine::Routine Until(const bool* flag) {
        co_await engine::WaitUntil{[flag] { return *flag; }};
        steps.push_back("until");
    }
    engine::Routine Throwing() {
        // The wait moves the throw out of StartRoutine, which runs a routine up to its first wait,
        // and into a later frame where the scheduler resumes it.
        co_await engine::WaitFrames{1};
        throw std::runtime_error("boom");
    }
};

// The world owns the runner, so the reference holds until its object is destroyed.
Runner& MakeRunner(TestWorld& tw) {
    return *tw->CreateObject("Runner").AddComponent<Runner>();
}

TEST(Routines, RunAtOnceUpToTheirFirstWait) {
    TestWorld tw;
    Runner& runner = MakeRunner(tw);
    runner.StartRoutine(runner.CountFrames(3));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin@0"}));
    tw.Step(2);
    // After two of the three frames the list still has its one entry; the third frame adds the
    // second.
    EXPECT_EQ(runner.steps.size(), 1U);
    tw.Step(1);
    EXPECT_EQ(runner.steps.back(), "end@3");
}

TEST(Routines, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    TestWorld tw;
    Runner& runner = MakeRunner(tw);
    tw->time().SetTimeScale(0.5F);
    runner.StartRoutine(runner.WaitGame(1.0F));
    runner.StartRoutine(runner.WaitReal(1.0F));
    tw.Step(61); // just over one real second
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"real"}));
    // At half scale 61 frames give about 0.51 s of game time, too little for the one-second wait.
    // These 60 more make 121 frames, or about 1.01 s.
    tw.Step(60);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"real", "game"}));
}

TEST(Routines, TimeScaleZeroFreezesGameWaitsOnly) {
    TestWorld tw;
    Runner& runner = MakeRunner(tw);
    tw->time().SetTimeScale(0.0F);
    runner.StartRoutine(runner.WaitGame(0.1F));
    runner.StartRoutine(runner.WaitReal(0.1F));
    tw.Step(120);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"real"}));
    // Exact equality is meant: with scale 0 no game time may build up over the 120 frames, not
    // even a rounding error.
    EXPECT_DOUBLE_EQ(tw->time().time(), 0.0);
}

TEST(Routines, DieWithTheirOwnersObject) {
    TestWorld tw;
    Runner& runner = MakeRunner(tw);
    auto freed = std::make_shared<bool>(false);
    runner.StartRoutine(runner.Guarded(freed));
    tw.Step(2);
    EXPECT_EQ(runner.steps.size(), 2U);
    // Destruction takes effect during the next Step. After that the runner is gone too, so the
    // checks below read the shared flag and the scheduler, not the runner.
    tw->Destroy(runner.sceneObject());
    tw.Step();
    EXPECT_TRUE(*freed);
    EXPECT_EQ(tw->routines().Count(), 0U);
}

TEST(Routines, StopWhenTheObjectIsDeactivatedAndCanBeStopped) {
    TestWorld tw;
    Runner& runner = MakeRunner(tw);
    auto deactivatedFreed = std::make_shared<bool>(false);
    runner.StartRoutine(runner.Guarded(deactivatedFreed));
    runner.sceneObject().SetActive(false);
    // No Step comes between, so deactivation has to free the frame at once rather than at the next
    // frame.
    EXPECT_TRUE(*deactivatedFreed);

    runner.sceneObject().SetActive(true);
    auto stoppedFreed = std::make_shared<bool>(false);
    const engine::RoutineHandle handle = runner.StartRoutine(runner.Guarded(stoppedFreed));
    runner.StopRoutine(handle);
    EXPECT_TRUE(*stoppedFreed);
    EXPECT_FALSE(tw->routines().IsRunning(handle));
}

TEST(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    TestWorld tw;
    Runner& runner = MakeRunner(tw);
    runner.StartRoutine(runner.Outer());
    // Awaiting Inner starts it in the same call, so both start entries are there before any frame
    // has passed.
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"outer-start", "inner-start"}));
    // Inner ends in the second frame and Outer goes on in that same frame; handing control back
    // costs no extra one.
    tw.Step(2);
    EXPECT_EQ(runner.steps,
              (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST(Routines, WaitUntilPollsEachFrame) {
    TestWorld tw;
    Runner& runner = MakeRunner(tw);
    bool flag = false;
    runner.StartRoutine(runner.Until(&flag));
    tw.Step(5);
    EXPECT_TRUE(runner.steps.empty());
    flag = true;
    tw.Step();
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"until"}));
}

TEST(Routines, AnErrorStopsOnlyThatRoutine) {
    // Made before the world, so it also catches messages from the world's setup and is destroyed
    // after the world.
    engine::LogCapture log;
    TestWorld tw;
    Runner& runner = MakeRunner(tw);
    runner.StartRoutine(runner.Throwing());
    // Started second and one frame longer than the throwing routine, so it must survive the error
    // in frame 1 to write "end@2".
    runner.StartRoutine(runner.CountFrames(2));
    tw.Step(2);
    EXPECT_TRUE(log.Contains("Routine stopped by an error: boom"));
    EXPECT_EQ(runner.steps.back(), "end@2");
    EXPECT_EQ(tw->routines().Count(), 0U);
}

TEST(Routines, InactiveComponentCannotStartOne) {
    engine::LogCapture log;
    TestWorld tw;
    Runner& runner = MakeRunner(tw);
    runner.sceneObject().SetActive(false);
    EXPECT_TRUE(runner.StartRoutine(runner.CountFrames(1)).IsNull());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1U);
}

} // namespace
