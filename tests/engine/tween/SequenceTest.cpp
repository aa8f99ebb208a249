/*
 * Builds sequences out of probe and transform tweens, steps the world and compares values,
 * callback counts and handle states at chosen frames. A sequence is put together first, starts to
 * run with the next step and from then on owns the time of its nested tweens. The expected numbers
 * follow from kSecond frames to a second and from tweens that move linearly here, so a reading is
 * the elapsed share of a tween's duration. Placement comes first, then killing, looping,
 * completing and restarting, and last what a sequence refuses.
 */
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenProbe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::SequenceHandle;
using engine::Tween;
using engine::TweenHandle;
using testsupport::TestWorld;
using tweentest::Journal;
using tweentest::kSecond;
using tweentest::Probe;

// The expected state of the timeline at one frame. Samples must be in rising frame order, because
// the loop steps by the difference to the one before.
struct TimelineSample {
    int frame; // frames since the sequence was made
    float a, b, c, d, e;
    int callbacks;
};

TEST(Sequence, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    TestWorld tw;
    Probe a, b, c, d, e;
    int callbacks = 0;
    const SequenceHandle sequence = Tween::Sequence()
                                        .Append(a.To(1.0F, 1.0F))        // 0 .. 1
                                        .Join(b.To(10.0F, 0.5F))         // 0 .. 0.5, with a
                                        .Append(c.To(1.0F, 0.5F))        // 1 .. 1.5, after both
                                        .Insert(0.25F, d.To(1.0F, 0.5F)) // 0.25 .. 0.75
                                        .Join(e.To(1.0F, 0.25F))         // 0.25 .. 0.5, with d
                                        .AppendInterval(0.5F)            // 1.5 .. 2
                                        .AppendCallback([&] { ++callbacks; });
    // One second for a, half a second for c and half a second of interval. The inserted d and e
    // end at 0.75 and 0.5, inside that span, and don't lengthen it.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0F);
    const TimelineSample samples[] = {
        {15, 0.25F, 5.0F, 0.0F, 0.0F, 0.0F, 0},  {30, 0.5F, 10.0F, 0.0F, 0.5F, 1.0F, 0},
        {45, 0.75F, 10.0F, 0.0F, 1.0F, 1.0F, 0}, {60, 1.0F, 10.0F, 0.0F, 1.0F, 1.0F, 0},
        {75, 1.0F, 10.0F, 0.5F, 1.0F, 1.0F, 0},  {90, 1.0F, 10.0F, 1.0F, 1.0F, 1.0F, 0},
        {119, 1.0F, 10.0F, 1.0F, 1.0F, 1.0F, 0}, {120, 1.0F, 10.0F, 1.0F, 1.0F, 1.0F, 1},
    };
    int frame = 0;
    for (const TimelineSample& sample : samples) {
        tw.Step(sample.frame - frame);
        frame = sample.frame;
        EXPECT_NEAR(a.value, sample.a, 1e-4F) << "frame " << frame;
        // The tolerance is ten times wider because b runs to 10, not to 1.
        EXPECT_NEAR(b.value, sample.b, 1e-3F) << "frame " << frame;
        EXPECT_NEAR(c.value, sample.c, 1e-4F) << "frame " << frame;
        EXPECT_NEAR(d.value, sample.d, 1e-4F) << "frame " << frame;
        EXPECT_NEAR(e.value, sample.e, 1e-4F) << "frame " << frame;
        EXPECT_EQ(callbacks, sample.callbacks) << "frame " << frame;
    }
    EXPECT_FALSE(sequence.IsActive());
    // A second more shows that the callback at the very end isn't called again once the sequence
    // is finished.
    tw.Step(kSecond);
    EXPECT_EQ(callbacks, 1);
}

// The interval first moves a from 0 to 0.5, then b goes in front and moves both by its 0.25. So b
// runs from 0 to 0.25 and a from 0.75 to 1.25, which puts a at its start on frame 45 and halfway
// on frame 60.
TEST(Sequence, PrependMovesEverythingLater) {
    TestWorld tw;
    Probe a, b;
    const SequenceHandle sequence =
        Tween::Sequence().Append(a.To(1.0F, 0.5F)).PrependInterval(0.5F).Prepend(b.To(1.0F, 0.25F));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25F);
    tw.Step(kSecond / 4);
    EXPECT_NEAR(b.value, 1.0F, 1e-4F);
    EXPECT_EQ(a.value, 0.0F);
    tw.Step(kSecond / 2);
    EXPECT_NEAR(a.value, 0.0F, 1e-4F);
    tw.Step(kSecond / 4);
    EXPECT_NEAR(a.value, 0.5F, 1e-4F);
}

// At 0.75 seconds the second tween is halfway from 1 to 3, which is 2. Had it taken its start when
// the sequence was made, it would run from 0 and show 1.5.
TEST(Sequence, NestedTweensTakeTheirStartWhenReached) {
    TestWorld tw;
    Probe probe;
    Tween::Sequence().Append(probe.To(1.0F, 0.5F)).Append(probe.To(3.0F, 0.5F));
    tw.Step(kSecond * 3 / 4);
    EXPECT_NEAR(probe.value, 2.0F, 1e-3F) << "the second starts from 1, where the first ended";
    tw.Step(kSecond / 4);
    EXPECT_EQ(probe.value, 3.0F);
}

TEST(Sequence, KillWhileRunningStopsNestedTweensAndCallbacks) {
    TestWorld tw;
    Probe a, b;
    Journal journal;
    bool called = false;
    TweenHandle first = a.To(1.0F, 1.0F);
    TweenHandle second = b.To(1.0F, 1.0F);
    journal.Record(first, "a");
    journal.Record(second, "b");
    SequenceHandle sequence =
        Tween::Sequence().Append(first).Append(second).AppendCallback([&] { called = true; });
    journal.Record(sequence, "seq");
    tw.Step(kSecond / 2);
    sequence.Kill();
    EXPECT_EQ(journal.lines.back(), "seq.kill");
    // The count is taken after the kill, so the kill's own lines are in it and a later one would
    // show.
    const std::size_t linesAtKill = journal.lines.size();
    tw.Step(kSecond * 2);
    EXPECT_EQ(journal.lines.size(), linesAtKill) << "no callback after the kill";
    EXPECT_NEAR(a.value, 0.5F, 1e-3F);
    EXPECT_EQ(b.value, 0.0F);
    EXPECT_FALSE(called);
    // The nested handles die with the sequence, including the second, which hadn't had its turn
    // yet.
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(journal.Count("seq.complete"), 0);
}

TEST(Sequence, KillFromANestedCallbackStopsAtOnce) {
    TestWorld tw;
    Probe a, b;
    int updates = 0;
    bool secondStarted = false;
    // The handle is made before the tweens are appended because the update callback captures it by
    // reference to kill the sequence it runs in.
    SequenceHandle sequence = Tween::Sequence();
    sequence.Append(a.To(1.0F, 1.0F).OnUpdate([&] {
        ++updates;
        if (a.value >= 0.5F) {
            sequence.Kill();
        }
    }));
    sequence.Append(b.To(1.0F, 1.0F).OnStart([&] { secondStarted = true; }));
    tw.Step(kSecond * 3);
    // The value reaches 0.5 on frame 30, and the update of that frame is the last one.
    EXPECT_EQ(updates, kSecond / 2);
    EXPECT_FALSE(secondStarted);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, RestartLoopsBeginFromTheStartValuesAgain) {
    TestWorld tw;
    engine::Transform& body = tw->CreateObject("body").transform();
    // Starts at 1.05, the width the last tween returns to, so the pose at the end of a loop
    // matches the one at its beginning.
    body.SetLocalScale({1.05F, 1.0F, 1.0F});
    // Rises while narrowing, then sinks while widening, over and over.
    Tween::Sequence()
        .Append(Tween::LocalMoveY(body, 0.05F, 0.1F).SetEase(Ease::Linear))
        .Join(Tween::ScaleX(body, 1.0F, 0.1F).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveY(body, 0.0F, 0.1F).SetEase(Ease::Linear))
        .Join(Tween::ScaleX(body, 1.05F, 0.1F).SetEase(Ease::Linear))
        .SetLoops(-1)
        .SetLink(body);
    // Each half of the loop takes 6 frames, so 3 frames in both values are halfway: y at 0.025 and
    // the width at 1.025.
    tw.Step(3);
    EXPECT_NEAR(body.localPosition().y, 0.025F, 1e-4F);
    EXPECT_NEAR(body.localScale().x, 1.025F, 1e-4F);
    tw.Step(3);
    EXPECT_NEAR(body.localPosition().y, 0.05F, 1e-4F);
    EXPECT_NEAR(body.localScale().x, 1.0F, 1e-4F);
    tw.Step(3);
    EXPECT_NEAR(body.localPosition().y, 0.025F, 1e-4F);
    EXPECT_NEAR(body.localScale().x, 1.025F, 1e-4F);
    // This brings the count to frame 255, which is 21 loops of 12 frames and 3 more. Any drift
    // from loop to loop would have added up by then.
    tw.Step(6 + 12 * 20);
    EXPECT_NEAR(body.localPosition().y, 0.025F, 1e-4F) << "twenty loops later, the same pose";
    EXPECT_NEAR(body.localScale().x, 1.025F, 1e-4F);
}

// The two loops are one second out and one second back. The callback at 0.5 is passed at 0.5 and
// again at 1.5 seconds, a step completes at the end of either leg, and the value finishes at 0
// where it began.
TEST(Sequence, YoyoPlaysBackAndFiresCallbacksBothWays) {
    TestWorld tw;
    Probe probe;
    int calls = 0;
    int steps = 0;
    const SequenceHandle sequence = Tween::Sequence()
                                        .Append(probe.To(1.0F, 1.0F))
                                        .InsertCallback(0.5F, [&] { ++calls; })
                                        .SetLoops(2, LoopType::Yoyo)
                                        .OnStepComplete([&] { ++steps; });
    tw.Step(kSecond / 2);
    EXPECT_EQ(calls, 1);
    tw.Step(kSecond);
    EXPECT_NEAR(probe.value, 0.5F, 1e-3F);
    EXPECT_EQ(calls, 2);
    tw.Step(kSecond / 2);
    EXPECT_EQ(probe.value, 0.0F);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(sequence.IsActive());
}

// A loop lasts 24 frames with the tap at its 12th, so two seconds hold taps at frames 12, 36, 60,
// 84 and 108.
TEST(Sequence, EndlessTapLoop) {
    TestWorld tw;
    int sprite = 0;
    int taps = 0;
    const SequenceHandle tapping = Tween::Sequence()
                                       .AppendInterval(0.2F)
                                       .AppendCallback([&] {
                                           sprite = 1;
                                           ++taps;
                                       })
                                       .AppendInterval(0.2F)
                                       .AppendCallback([&] { sprite = 0; })
                                       .SetLoops(-1);
    tw.Step(12);
    EXPECT_EQ(sprite, 1);
    tw.Step(12);
    EXPECT_EQ(sprite, 0);
    // Fills up to two seconds in all, 24 frames having been stepped above.
    tw.Step(kSecond * 2 - 24);
    EXPECT_EQ(taps, 5);
    EXPECT_TRUE(tapping.IsPlaying());
    tapping.Kill();
    tw.Step(kSecond);
    EXPECT_EQ(taps, 5);
}

// The inner sequence is placed like a single tween, from 0.5 to 1.5 seconds: a runs until 1, b
// until 1.5, and c follows until 2. Its own OnComplete still fires though the outer one drives it.
TEST(Sequence, SequencesNestInSequences) {
    TestWorld tw;
    Probe a, b, c;
    bool innerDone = false;
    const SequenceHandle inner =
        Tween::Sequence().Append(a.To(1.0F, 0.5F)).Append(b.To(1.0F, 0.5F)).OnComplete([&] {
            innerDone = true;
        });
    Tween::Sequence().AppendInterval(0.5F).Append(inner).Append(c.To(1.0F, 0.5F));
    tw.Step(kSecond);
    EXPECT_NEAR(a.value, 1.0F, 1e-4F);
    EXPECT_NEAR(b.value, 0.0F, 1e-4F);
    tw.Step(kSecond / 2);
    EXPECT_NEAR(b.value, 1.0F, 1e-4F);
    EXPECT_TRUE(innerDone);
    tw.Step(kSecond / 4);
    EXPECT_NEAR(c.value, 0.5F, 1e-3F);
}

TEST(Sequence, CompleteJumpsToTheEndAndCallbacksOnlyWhenAsked) {
    TestWorld tw;
    Probe a, b;
    int nestedCompletions = 0;
    int inserted = 0;
    int completions = 0;
    // Builds the same sequence for both halves of the test. The counters are shared between them,
    // so the checks after the loud one read totals: completions is 2 because each sequence added
    // one.
    auto build = [&] {
        return Tween::Sequence()
            .Append(a.To(1.0F, 1.0F).OnComplete([&] { ++nestedCompletions; }))
            .Append(b.To(2.0F, 1.0F))
            .AppendCallback([&] { ++inserted; })
            .OnComplete([&] { ++completions; });
    };
    const SequenceHandle quiet = build();
    tw.Step(kSecond / 2);
    // Jumping to the end sets a and b to their goals, even though b hadn't begun. The sequence's
    // own OnComplete runs, but the nested completion and the inserted callback are skipped unless
    // Complete is given true.
    quiet.Complete();
    EXPECT_EQ(a.value, 1.0F);
    EXPECT_EQ(b.value, 2.0F);
    EXPECT_EQ(nestedCompletions, 0);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(quiet.IsActive());

    a.value = 0.0F;
    b.value = 0.0F;
    const SequenceHandle loud = build();
    tw.Step(1);
    loud.Complete(true);
    EXPECT_EQ(nestedCompletions, 1);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(completions, 2);
}

TEST(Sequence, RestartShowsTheStartValuesAndReplays) {
    TestWorld tw;
    Probe a, b;
    // Without SetAutoKill(false) the sequence would be gone once complete, and there would be
    // nothing left to restart.
    const SequenceHandle bump =
        Tween::Sequence().Append(a.To(1.0F, 0.5F)).Append(b.To(1.0F, 0.5F)).SetAutoKill(false);
    bump.Pause();
    tw.Step(kSecond);
    EXPECT_EQ(a.value, 0.0F) << "made paused";
    bump.Play();
    tw.Step(kSecond);
    EXPECT_EQ(b.value, 1.0F);
    EXPECT_TRUE(bump.IsComplete());
    // Restart writes the start values back at once; the checks that follow come before another
    // step.
    bump.Restart();
    EXPECT_EQ(a.value, 0.0F);
    EXPECT_EQ(b.value, 0.0F);
    tw.Step(kSecond * 3 / 4);
    EXPECT_NEAR(a.value, 1.0F, 1e-4F);
    EXPECT_NEAR(b.value, 0.5F, 1e-3F);
}

// With no length to play through, the sequence must still complete and be released instead of
// lingering.
TEST(Sequence, EmptySequenceFinishesOnItsFirstStep) {
    TestWorld tw;
    bool completed = false;
    const SequenceHandle empty = Tween::Sequence().OnComplete([&] { completed = true; });
    tw.Step(1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(empty.IsActive());
}

// Frame 29 is still inside the delay of half a second. Sixteen frames more lead to frame 45, a
// quarter of a second into the tween, which is half of it.
TEST(Sequence, DelayAndStartOfTheSequenceItself) {
    TestWorld tw;
    Probe probe;
    bool started = false;
    Tween::Sequence().Append(probe.To(1.0F, 0.5F)).SetDelay(0.5F).OnStart([&] { started = true; });
    tw.Step(kSecond / 2 - 1);
    EXPECT_FALSE(started);
    tw.Step(1 + kSecond / 4);
    EXPECT_TRUE(started);
    EXPECT_NEAR(probe.value, 0.5F, 1e-3F);
}

TEST(Sequence, RefusesTweensThatAlreadyPlayAndControlOfNestedOnes) {
    engine::LogCapture log;
    TestWorld tw;
    Probe running, nested;
    const TweenHandle alreadyPlaying = running.To(1.0F, 1.0F);
    // One step makes this tween a playing one, and that is what the sequence refuses; inner is
    // made afterwards and is still fresh.
    tw.Step(1);
    const TweenHandle inner = nested.To(1.0F, 1.0F);
    SequenceHandle sequence = Tween::Sequence().Append(alreadyPlaying).Append(inner);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0F) << "only the fresh tween went in";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1U);
    // A nested tween is controlled through its sequence alone. Kill and Pause on it warn once
    // each, raising the count from 1 to 3, and change nothing, so it goes on to reach 0.5 below.
    inner.Kill();
    inner.Pause();
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 3U);
    EXPECT_TRUE(inner.IsActive());
    tw.Step(kSecond / 2);
    EXPECT_NEAR(nested.value, 0.5F, 1e-3F);
    EXPECT_TRUE(alreadyPlaying.IsPlaying()) << "the refused tween goes on by itself";
    sequence.Append(running.To(0.0F, 1.0F));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 4U) << "a playing sequence takes nothing more";
}

} // namespace
