/*
 * Drives tweens frame by frame in a simulated world and checks the values, callbacks and handle
 * states they leave behind. A test builds a TestWorld, starts tweens on a Probe or a component,
 * advances time with Step() and compares the result. Step() takes a frame count, so kSecond / 2 is
 * half a second. Tween::To() is given no world, which is why the TestWorld is created before the
 * first tween. A Probe has to stay at its address while it is tweened, because the getter and
 * setter hold a pointer to it.
 */
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/engine/tween/TweenProbe.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenHandle;
using testsupport::TestWorld;
using tweentest::Journal;
using tweentest::kSecond;
using tweentest::Probe;

// Halfway along a linear curve the value is 2 + (12 - 2) * 0.5 = 7, checked with a tolerance for
// the summed frame times. The last check is exact: the tween has to land on the end value itself,
// not on a sum that comes close to it.
TEST(Tween, PlaysFromTheCurrentValueToTheEndAndEndsExactly) {
    TestWorld tw;
    Probe probe{2.0F};
    const TweenHandle tween = probe.To(12.0F, 1.0F);
    tw.Step(kSecond / 2);
    EXPECT_NEAR(probe.value, 7.0F, 1e-4F);
    EXPECT_TRUE(tween.IsPlaying());
    tw.Step(kSecond / 2);
    EXPECT_EQ(probe.value, 12.0F);
    EXPECT_FALSE(tween.IsActive()) << "finished tweens are killed";
}

// Calls Tween::To() directly because Probe::To() would set a linear curve. OutQuad is 1 - (1 -
// t)^2, so t = 0.5 gives 0.75 of the way to 10.
TEST(Tween, DefaultCurveIsOutQuad) {
    TestWorld tw;
    Probe probe;
    Tween::To([&] { return probe.value; }, [&](float v) { probe.value = v; }, 10.0F, 1.0F);
    tw.Step(kSecond / 2);
    EXPECT_NEAR(probe.value, 7.5F, 1e-3F);
}

TEST(Tween, TakesItsStartValueWhenItStartsAfterItsDelay) {
    TestWorld tw;
    Probe probe{0.0F};
    probe.To(10.0F, 1.0F).SetDelay(0.5F);
    tw.Step(kSecond / 4);
    EXPECT_EQ(probe.value, 0.0F) << "nothing moves during the delay";
    // Changed while the tween still waits: a start value read at creation would lead to 5 below,
    // not 7.
    probe.value = 4.0F;
    // The first 15 frames use up the rest of the delay and the next 30 are half the duration, so
    // the value is 4 + (10 - 4) * 0.5.
    tw.Step(kSecond / 4 + kSecond / 2);
    EXPECT_NEAR(probe.value, 7.0F, 1e-3F) << "halfway from 4, the value at the start, to 10";
}

TEST(Tween, InterruptedTweenHandsOverTheValueItReached) {
    TestWorld tw;
    Probe probe{0.0F};
    const TweenHandle first = probe.To(10.0F, 1.0F);
    // The second starts after half a second, from wherever the first has got to, and stops the first.
    const TweenHandle second = probe.To(0.0F, 1.0F).SetDelay(0.5F).OnStart([first] { first.Kill(); });
    tw.Step(kSecond / 2);
    // The second tween reads its start value here, at 5, so half a second later it stands at 2.5
    // on its way to 0. Had it read the value when it was created, it would have started from 0.
    EXPECT_NEAR(probe.value, 5.0F, 1e-3F);
    EXPECT_FALSE(first.IsActive());
    tw.Step(kSecond / 2);
    EXPECT_NEAR(probe.value, 2.5F, 1e-3F);
    tw.Step(kSecond / 2);
    EXPECT_EQ(probe.value, 0.0F);
    EXPECT_FALSE(second.IsActive());
}

TEST(Tween, RelativeEndCountsFromTheStart) {
    TestWorld tw;
    Probe probe{3.0F};
    // The 2 is an offset here, so the end is 3 + 2 = 5. Stepping a full second runs past the
    // half-second duration without overshooting that end.
    probe.To(2.0F, 0.5F).SetRelative();
    tw.Step(kSecond);
    EXPECT_EQ(probe.value, 5.0F);
}

TEST(Tween, FromJumpsToTheGivenValueAndPlaysBackToTheCurrentOne) {
    TestWorld tw;
    Probe probe{8.0F};
    // From() without an argument turns the tween round: the 2 passed to To() becomes the start and
    // the current 8 becomes the end.
    probe.To(2.0F, 1.0F).From();
    EXPECT_EQ(probe.value, 2.0F) << "at once, before any step";
    tw.Step(kSecond / 2);
    EXPECT_NEAR(probe.value, 5.0F, 1e-3F);
    tw.Step(kSecond / 2);
    EXPECT_EQ(probe.value, 8.0F);

    // With an argument, From() replaces the start and leaves the end at the 1 passed to To(); the
    // current value of 8 plays no part.
    probe.To(1.0F, 1.0F).From(-3.0F);
    EXPECT_EQ(probe.value, -3.0F);
    tw.Step(kSecond);
    EXPECT_EQ(probe.value, 1.0F);
}

// A loop type with the values expected from a 0 to 1 tween of three one-second loops.
struct LoopCase {
    LoopType type;
    float expected[6]; // at 0.5 s, 1 s, ... 3 s
};

// On a loop boundary the value already belongs to the next loop: after 1 s Restart is back at 0,
// while Yoyo and Incremental both stand at 1 and then part ways. At 3 s no loop follows, so
// Restart rests on the end value 1 instead of 0.
TEST(TweenLoops, ThreeLoopsOfEachType) {
    const LoopCase cases[] = {
        {LoopType::Restart, {0.5F, 0.0F, 0.5F, 0.0F, 0.5F, 1.0F}},
        {LoopType::Yoyo, {0.5F, 1.0F, 0.5F, 0.0F, 0.5F, 1.0F}},
        {LoopType::Incremental, {0.5F, 1.0F, 1.5F, 2.0F, 2.5F, 3.0F}},
    };
    for (const LoopCase& loopCase : cases) {
        TestWorld tw;
        Probe probe;
        int steps = 0;
        int completions = 0;
        const TweenHandle tween =
            probe.To(1.0F, 1.0F).SetLoops(3, loopCase.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
                ++completions;
            });
        for (int i = 0; i < 6; ++i) {
            tw.Step(kSecond / 2);
            EXPECT_NEAR(probe.value, loopCase.expected[i], 1e-4F)
                << "loop type " << static_cast<int>(loopCase.type) << " at " << 0.5 * (i + 1) << " s";
        }
        // The last loop counts as a step too, so three loops give three step callbacks next to the
        // single completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST(TweenLoops, YoyoPlaysTheCurveBackwards) {
    TestWorld tw;
    Probe probe;
    probe.To(1.0F, 1.0F, Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    // OutQuad at t = 0.25 is 1 - 0.75^2 = 0.4375.
    tw.Step(kSecond / 4);
    EXPECT_NEAR(probe.value, 0.4375F, 1e-3F);
    // At 1.25 s the second loop is a quarter through and reads the curve at t = 0.75, which is 1 -
    // 0.25^2 = 0.9375. Easing the way back afresh would give 1 - 0.4375 = 0.5625.
    tw.Step(kSecond);
    EXPECT_NEAR(probe.value, 0.9375F, 1e-3F) << "a quarter into the way back retraces three quarters";
    tw.Step(kSecond);
    EXPECT_EQ(probe.value, 0.0F) << "an even number of yoyo loops ends on the start";
}

TEST(TweenLoops, InfiniteLoopsRunUntilKilledAndCompleteEndsTheCurrentLoop) {
    TestWorld tw;
    Probe probe;
    int completions = 0;
    const TweenHandle spin = probe.To(360.0F, 0.2F).SetLoops(-1).OnComplete([&] { ++completions; });
    // 603 frames are 10.05 s, or 50.25 loops of 0.2 s. The three extra frames keep the loop count
    // away from a boundary, where rounding could tip it either way.
    tw.Step(10 * kSecond + 3);
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_TRUE(std::isinf(spin.Duration()));
    EXPECT_FLOAT_EQ(spin.Duration(false), 0.2F);
    EXPECT_EQ(spin.CompletedLoops(), 50);
    // There is no last loop to jump to, so the end value of a single loop is used; OnComplete and
    // the automatic kill follow as for a finite tween.
    spin.Complete();
    EXPECT_EQ(probe.value, 360.0F);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(spin.IsActive());
}

TEST(TweenClocks, RealTimeTweensRunAtTimeScaleZeroWhileGameTimeOnesStandStill) {
    TestWorld tw;
    Probe game;
    Probe real;
    game.To(10.0F, 1.0F);
    // SetUpdate(true) puts this tween on real time, independent of the world's time scale.
    real.To(10.0F, 1.0F).SetUpdate(true);
    tw->time().SetTimeScale(0.0F);
    tw.Step(kSecond / 2);
    EXPECT_EQ(game.value, 0.0F);
    EXPECT_NEAR(real.value, 5.0F, 1e-3F);
    tw->time().SetTimeScale(0.5F);
    // Real time has now reached 1 s, so that tween is done. Game time has advanced only 0.5 s *
    // 0.5 = 0.25 s, which is a quarter of the way to 10.
    tw.Step(kSecond / 2);
    EXPECT_NEAR(game.value, 2.5F, 1e-3F);
    EXPECT_EQ(real.value, 10.0F);
}

TEST(TweenClocks, DelayedCallsRunInRealTimeByDefault) {
    TestWorld tw;
    int realCalls = 0;
    int gameCalls = 0;
    Tween::DelayedCall(0.5F, [&] { ++realCalls; });
    // The trailing false selects game time, which stands still at time scale zero, so this call
    // stays pending throughout the test.
    Tween::DelayedCall(
        0.5F, [&] { ++gameCalls; }, false);
    tw->time().SetTimeScale(0.0F);
    // Stops one frame short of the 30 that make up the delay, so that the next single step pins
    // down the exact frame of the call.
    tw.Step(kSecond / 2 - 1);
    EXPECT_EQ(realCalls, 0);
    tw.Step(1);
    EXPECT_EQ(realCalls, 1);
    tw.Step(kSecond);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
}

TEST(TweenClocks, OwnTimeScaleSpeedsTheTweenUp) {
    TestWorld tw;
    Probe probe;
    probe.To(1.0F, 1.0F).SetTimeScale(2.0F);
    // 0.25 s at double speed is 0.5 s of tween time.
    tw.Step(kSecond / 4);
    EXPECT_NEAR(probe.value, 0.5F, 1e-3F);
}

TEST(TweenKill, CompleteJumpsToTheEndAndFiresOnCompleteOnce) {
    TestWorld tw;
    Probe probe;
    Journal journal;
    TweenHandle tween = probe.To(10.0F, 1.0F);
    journal.Record(tween, "t");
    tw.Step(kSecond / 4);
    tween.Kill(true);
    EXPECT_EQ(probe.value, 10.0F);
    EXPECT_EQ(journal.Count("t.complete"), 1);
    EXPECT_EQ(journal.Count("t.kill"), 1);
    EXPECT_EQ(journal.lines.back(), "t.kill") << "OnComplete comes before OnKill";
    // The handle is dead by now, so a second kill must neither complete the tween nor report its
    // end again.
    tween.Kill(true);
    tw.Step(kSecond);
    EXPECT_EQ(journal.Count("t.complete"), 1);
    EXPECT_EQ(journal.Count("t.kill"), 1);
}

TEST(TweenKill, CompleteOnAWaitingTweenUsesTheValueAtThatMoment) {
    TestWorld tw;
    Probe probe{1.0F};
    int completions = 0;
    const TweenHandle tween =
        probe.To(4.0F, 1.0F).SetRelative().SetDelay(5.0F).OnComplete([&] { ++completions; });
    tw.Step(3);
    // The tween is still in its five-second delay and has not started, so completing it has to
    // work out the relative end on the spot: 1 + 4 = 5.
    tween.Kill(true);
    EXPECT_EQ(probe.value, 5.0F);
    EXPECT_EQ(completions, 1);
}

TEST(TweenKill, CompletedTweenKeptAliveDoesNotCompleteTwice) {
    TestWorld tw;
    Probe probe;
    int completions = 0;
    // Without the automatic kill the finished tween stays active. That separates IsComplete() from
    // IsActive(), and leaves something for the later Kill(true) to remove without a second
    // OnComplete.
    const TweenHandle tween = probe.To(1.0F, 0.25F).SetAutoKill(false).OnComplete([&] { ++completions; });
    tw.Step(kSecond);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenKill, PlainKillLeavesTheValueWhereItIs) {
    TestWorld tw;
    Probe probe;
    Journal journal;
    TweenHandle tween = probe.To(10.0F, 1.0F);
    journal.Record(tween, "t");
    tw.Step(kSecond / 2);
    // Kill() without true skips the jump to the end and OnComplete, but OnKill still fires.
    tween.Kill();
    tw.Step(kSecond);
    EXPECT_NEAR(probe.value, 5.0F, 1e-3F);
    EXPECT_EQ(journal.Count("t.complete"), 0);
    EXPECT_EQ(journal.Count("t.kill"), 1);
}

TEST(TweenKill, KillAllStopsEveryTween) {
    TestWorld tw;
    Probe a;
    Probe b;
    a.To(1.0F, 1.0F);
    // One tween on each clock, to show that KillAll() reaches both. Neither has been stepped, so
    // completing them goes straight from creation to the end value.
    b.To(1.0F, 1.0F).SetUpdate(true);
    EXPECT_EQ(Tween::ActiveCount(), 2);
    EXPECT_EQ(Tween::KillAll(true), 2);
    EXPECT_EQ(a.value, 1.0F);
    EXPECT_EQ(b.value, 1.0F);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(TweenHandles, DeadAndEmptyHandlesAreHarmless) {
    TestWorld tw;
    const TweenHandle empty;
    empty.Kill(true);
    empty.Pause();
    empty.Restart();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Elapsed(), 0.0F);

    Probe probe;
    const TweenHandle finished = probe.To(1.0F, 0.1F);
    tw.Step(kSecond);
    // The finished tween's slot is free again; a new tween takes it, and the old handle must not reach it.
    Probe other;
    const TweenHandle fresh = other.To(1.0F, 1.0F);
    // Confirms that the slot really is shared; otherwise the calls on the old handle below would
    // prove nothing. As both handles name the same slot, telling them apart takes more than the
    // slot number.
    EXPECT_EQ(fresh.Id().slot, finished.Id().slot);
    finished.Kill();
    finished.Complete();
    EXPECT_FALSE(finished.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    tw.Step(kSecond / 2);
    EXPECT_NEAR(other.value, 0.5F, 1e-3F);
}

// The inner scope destroys the world while the handle lives on, so the calls after it must cope
// with the tween system being gone.
TEST(TweenHandles, HandlesOutliveTheirWorld) {
    TweenHandle tween;
    {
        TestWorld tw;
        Probe probe;
        tween = probe.To(1.0F, 1.0F);
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Kill();
}

TEST(TweenControl, PausePlayRestartAndRewind) {
    TestWorld tw;
    Probe probe;
    const TweenHandle tween = probe.To(1.0F, 1.0F);
    tw.Step(kSecond / 4);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    tw.Step(kSecond);
    EXPECT_NEAR(probe.value, 0.25F, 1e-3F);
    tween.Play();
    tw.Step(kSecond / 4);
    EXPECT_NEAR(probe.value, 0.5F, 1e-3F);
    // Restart() goes back to the start and keeps playing, whereas Rewind() further down goes back
    // and stays paused there.
    tween.Restart();
    EXPECT_EQ(probe.value, 0.0F) << "back on the start value at once";
    tw.Step(kSecond / 4);
    EXPECT_NEAR(probe.value, 0.25F, 1e-3F);
    tween.Rewind();
    tw.Step(kSecond);
    EXPECT_EQ(probe.value, 0.0F);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
}

TEST(TweenControl, RestartWaitsOutTheDelayAgain) {
    TestWorld tw;
    Probe probe;
    // Automatic kill is off because the tween has finished by the time of the first Restart(),
    // which needs it to be alive.
    const TweenHandle tween = probe.To(1.0F, 0.5F).SetDelay(0.5F).SetAutoKill(false);
    tw.Step(kSecond);
    EXPECT_EQ(probe.value, 1.0F);
    tween.Restart();
    tw.Step(kSecond / 2);
    EXPECT_NEAR(probe.value, 0.0F, 1e-4F) << "waiting out the delay again";
    // After the repeated delay, 0.25 s of the 0.5 s duration gives one half. Restart(false) below
    // reaches the same value in 15 frames, with no delay before them.
    tw.Step(kSecond / 4);
    EXPECT_NEAR(probe.value, 0.5F, 1e-3F);
    tween.Restart(false);
    tw.Step(kSecond / 4);
    EXPECT_NEAR(probe.value, 0.5F, 1e-3F) << "without the delay this time";
}

TEST(TweenQueries, ElapsedDurationAndPercentage) {
    TestWorld tw;
    Probe probe;
    const TweenHandle tween = probe.To(1.0F, 1.0F).SetLoops(2).SetDelay(0.5F);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0F);
    EXPECT_FLOAT_EQ(tween.Duration(false), 1.0F);
    // Two seconds less the 0.5 s delay leave 1.5 s of the 2 s total, or 75 percent. Passing false
    // asks about the current loop alone: 0.5 s of 1 s.
    tw.Step(kSecond * 2);
    EXPECT_NEAR(tween.Elapsed(), 1.5F, 1e-4F) << "the delay does not count";
    EXPECT_NEAR(tween.Elapsed(false), 0.5F, 1e-4F);
    EXPECT_NEAR(tween.ElapsedPercentage(), 0.75F, 1e-4F);
    EXPECT_NEAR(tween.ElapsedPercentage(false), 0.5F, 1e-4F);
    EXPECT_EQ(tween.CompletedLoops(), 1);
}

TEST(TweenCallbacks, FireInOrder) {
    TestWorld tw;
    Probe probe;
    Journal journal;
    TweenHandle tween = probe.To(1.0F, 2.0F / kSecond).SetLoops(2);
    journal.Record(tween, "t");
    // Each loop lasts two frames, so the tween ends on the fourth and the fifth must add nothing.
    // On the closing frame of a loop the update comes before the step, and after the last step
    // come completion and kill.
    tw.Step(5);
    const std::vector<std::string> expected{"t.start",  "t.update", "t.update",   "t.step", "t.update",
                                            "t.update", "t.step",   "t.complete", "t.kill"};
    EXPECT_EQ(journal.lines, expected);
}

TEST(TweenCallbacks, MayKillAndStartTweensWhileTheyStep) {
    TestWorld tw;
    Probe a;
    Probe b;
    Probe c;
    Probe d;
    Journal journal;
    TweenHandle later = b.To(1.0F, 1.0F);
    journal.Record(later, "b");
    int updates = 0;
    TweenHandle first = a.To(1.0F, 1.0F);
    first.OnUpdate([&] {
        ++updates;
        later.Kill(); // a tween stepped earlier this frame
        if (updates == 2) {
            first.Kill(); // itself, from its own callback
        }
    });
    // This runs inside the second step, when the tween kills itself, so the tween list grows while
    // it is being walked.
    first.OnKill([&] { d.To(1.0F, 1.0F); });
    TweenHandle third = c.To(1.0F, 1.0F);
    tw.Step(1);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(journal.Count("b.kill"), 1);
    tw.Step(1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(d.value, 0.0F) << "a tween made by a callback starts with the next step";
    tw.Step(kSecond / 2);
    EXPECT_EQ(updates, 2);
    // The value of the second frame was written before OnUpdate killed the tween, so it stays at
    // 2/60.
    EXPECT_NEAR(a.value, 2.0F / kSecond, 1e-4F);
    EXPECT_NEAR(d.value, 0.5F, 1e-3F);
    EXPECT_TRUE(third.IsActive());
}

TEST(TweenCallbacks, KillAllFromACallbackStopsEverythingAtOnce) {
    TestWorld tw;
    Probe probes[4];
    int completions = 0;
    for (Probe& probe : probes) {
        probe.To(1.0F, 1.0F).OnComplete([&] { ++completions; });
    }
    // A fifth tween ends all of them, itself included, from its first update. It has no
    // OnComplete, hence four completions.
    probes[1].To(5.0F, 0.25F).OnUpdate([] { Tween::KillAll(true); });
    tw.Step(1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(completions, 4);
    EXPECT_EQ(probes[3].value, 1.0F);
}

TEST(TweenCallbacks, RestartFromOnCompleteKeepsTheTweenGoing) {
    TestWorld tw;
    Probe probe;
    int rounds = 0;
    TweenHandle tween = probe.To(1.0F, 0.5F);
    // The callback captures the handle by reference and restarts its own tween, which must call
    // off the automatic kill due after completion. The third round does not restart, so the tween
    // then dies.
    tween.OnComplete([&] {
        if (++rounds < 3) {
            tween.Restart();
        }
    });
    tw.Step(kSecond * 3);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(tween.IsActive());
}

// A component whose value is reached through member functions, as the accessor form of Tween::To()
// expects.
class Gauge : public engine::Component {
public:
    float level() const { return level_; }
    void SetLevel(float level) { level_ = level; }

private:
    float level_ = 0.0F;
};

TEST(TweenTargets, AccessorTweenOfAComponentDiesWithIt) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("gauge");
    Gauge& gauge = *object.AddComponent<Gauge>();
    int kills = 0;
    // Passing the component itself ties the tween to it, so the system can notice when the target
    // is destroyed; the lambdas of a Probe carry no such target.
    const TweenHandle fill =
        Tween::To(gauge, &Gauge::level, &Gauge::SetLevel, 1.0F, 1.0F).SetEase(Ease::Linear).OnKill([&] {
            ++kills;
        });
    tw.Step(kSecond / 2);
    EXPECT_NEAR(gauge.level(), 0.5F, 1e-3F);
    EXPECT_TRUE(Tween::IsTweening(gauge));
    tw->Destroy(object);
    tw.Step(1);
    EXPECT_FALSE(fill.IsActive());
    tw.Step(kSecond);
    EXPECT_EQ(kills, 0) << "a tween whose target is gone dies without callbacks";
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

class StartsATweenOnItsFirstUpdate : public engine::Component {
public:
    float value = 0.0F;

protected:
    void Update() override {
        // Update() runs each frame, so the flag keeps it from starting a new tween every time.
        if (!started_) {
            started_ = true;
            Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0F, 1.0F)
                .SetEase(Ease::Linear)
                .SetLink(*this);
        }
    }

private:
    bool started_ = false;
};

// The value has moved by 1/60 after a single step, so tweens have to be stepped after component
// updates within a frame. A tween made in a tween callback, by contrast, waits for the next step.
TEST(TweenFrames, TweenMadeInAnUpdateStepsInTheSameFrame) {
    TestWorld tw;
    auto& starter = *tw->CreateObject("starter").AddComponent<StartsATweenOnItsFirstUpdate>();
    tw.Step(1);
    EXPECT_NEAR(starter.value, 1.0F / kSecond, 1e-5F);
}

TEST(TweenPooling, SteadyChurnReusesThePool) {
    TestWorld tw;
    // Sized once and not resized, because running tweens point at the elements.
    std::vector<Probe> probes(64);
    auto spawn = [&] {
        for (Probe& probe : probes) {
            probe.value = 0.0F;
            probe.To(1.0F, 2.0F / kSecond).OnComplete([&probe] { probe.value = 2.0F; });
        }
    };
    // Tweens last two frames, so two batches of 64 overlap at the peak. Ten frames of warm-up let
    // the pool grow to that size before its capacity is noted.
    for (int frame = 0; frame < 10; ++frame) {
        spawn();
        tw.Step(1);
    }
    auto* system = tw->GetSystem<engine::TweenSystem>();
    ASSERT_NE(system, nullptr);
    const std::size_t capacity = system->PoolCapacity();
    for (int frame = 0; frame < 200; ++frame) {
        spawn();
        tw.Step(1);
    }
    EXPECT_EQ(system->PoolCapacity(), capacity);
    // After the step only the newest batch is left, since the one before it has just had its
    // second frame.
    EXPECT_EQ(system->ActiveCount(), 64);
}

} // namespace
