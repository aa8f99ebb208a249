/*
 * Moves a root tween or sequence to a new time and plays what lies in between. Advance uses up the
 * delay, captures the start once and calls Goto, which writes a tweener's value or walks a
 * sequence's entries; SetChildTime leads from there back into Goto for nested tweens. One Run,
 * made from the root and its revision, goes through the whole descent, and a false result makes
 * each caller return at once, because a callback may have killed or moved the root. A nested tween
 * that loses its target takes the whole root down, without OnKill.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/core/Ref.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenProgress.h"
#include "engine/tween/TweenValue.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::tweening {
namespace {

// Position on a sequence's timeline for a time within one of its loops.
double TimelineTime(const TweenNode& sequence, std::int64_t loop, double local) {
    if (sequence.duration <= 0.0) {
        return 0.0;
    }
    // On a backward loop the time counts from the end: with duration 2, local 0.5 becomes 1.5.
    const double mirrored = PlaysBackwards(sequence, loop) ? sequence.duration - local : local;
    if (sequence.ease == Ease::Linear) {
        return mirrored;
    }
    // The curve bends the sequence's clock as a whole: with duration 4, time 1 is fraction 0.25,
    // and a curve value of 0.4 there gives timeline time 1.6.
    return EvaluateEase(sequence.ease, static_cast<float>(mirrored / sequence.duration)) * sequence.duration;
}

} // namespace

void TweenPlayer::Advance(TweenNode& root, double dt) {
    Run run{root, root.extras->revision};
    if (!root.delayDone) {
        root.extras->delayElapsed += dt;
        if (root.extras->delayElapsed < root.extras->delay) {
            return;
        }
        // Time beyond the delay goes to the tween itself: with delay 0.5, 0.48 already waited and
        // a step of 0.05, it starts 0.03 in.
        dt = root.extras->delayElapsed - root.extras->delay;
        root.extras->delayElapsed = root.extras->delay;
        root.delayDone = true;
    }
    if (!root.started && !Start(run, root, true)) {
        return;
    }
    Goto(run, root, root.elapsed + dt, true);
}

void TweenPlayer::Complete(TweenNode& root, bool withCallbacks) {
    if (!root.IsAlive() || root.complete) {
        return;
    }
    // Bumped before the Run is made, so the new run matches the revision while a step interrupted
    // by this call does not.
    ++root.extras->revision;
    Run run{root, root.extras->revision};
    root.delayDone = true;
    root.extras->delayElapsed = root.extras->delay;
    if (!root.started && !Start(run, root, withCallbacks)) {
        return;
    }
    // An endless tween has no end to jump to, so it gets a finite count that ends with the current
    // loop: three loops done makes it four.
    if (root.loops < 0) {
        root.loops =
            static_cast<int>(std::min<std::int64_t>(Measure(root, root.elapsed).loopsDone + 1, INT_MAX));
    }
    if (!Goto(run, root, root.FullDuration(), withCallbacks)) {
        return;
    }
    // A silent Goto skips FinishStep's events, so OnComplete is fired here; with callbacks it has
    // already fired there.
    if (!withCallbacks) {
        Fire(run, root, TweenEvent::Complete);
    }
}

void TweenPlayer::Rewind(TweenNode& root, bool includeDelay) {
    if (!root.IsAlive()) {
        return;
    }
    ++root.extras->revision;
    Run run{root, root.extras->revision};
    // A tween that has not started has changed nothing yet, so there is no start to show. The
    // started flag stays set, so a replay reuses the captured start and does not fire OnStart
    // again.
    if (root.started) {
        if (!TargetsAlive(root)) {
            Kill(root, false);
            return;
        }
        if (!ShowStart(run, root)) {
            return;
        }
    }
    root.elapsed = 0.0;
    root.complete = false;
    root.extras->atLoopStart = true;
    if (includeDelay) {
        root.extras->delayElapsed = 0.0;
        root.delayDone = root.extras->delay <= 0.0;
    }
}

void TweenPlayer::Kill(TweenNode& root, bool fireOnKill) {
    if (!root.IsAlive()) {
        return;
    }
    // Dead before the callback runs, so a Kill from inside OnKill returns at once. Nested tweens
    // are marked too, but OnKill fires for the root alone.
    MarkDead(root);
    if (fireOnKill) {
        root.Fire(TweenEvent::Kill);
    }
}

// Changes states only; the entries stay in place for loops further up the stack that are still
// unwinding.
void TweenPlayer::MarkDead(TweenNode& node) {
    node.state = NodeState::Dead;
    for (const SequenceEntry& entry : node.extras->entries) {
        if (!entry.IsCallback()) {
            MarkDead(pool_[entry.slot]);
        }
    }
}

bool TweenPlayer::Start(Run& run, TweenNode& node, bool fire) {
    if (!CaptureStart(node)) {
        Kill(run.root, false);
        return false;
    }
    // Set before OnStart fires, so a Complete called from that callback does not capture the start
    // again.
    node.started = true;
    return fire ? Fire(run, node, TweenEvent::Start) : run.Ok();
}

bool TweenPlayer::Goto(Run& run, TweenNode& node, double elapsed, bool fire) {
    return node.IsSequence() ? GotoSequence(run, node, elapsed, fire) : GotoTweener(run, node, elapsed, fire);
}

bool TweenPlayer::GotoTweener(Run& run, TweenNode& node, double elapsed, bool fire) {
    const double clamped = std::max(0.0, elapsed);
    const Progress progress = Measure(node, clamped);
    // A complete node counts as having all its loops behind it, at least one. Several loops passed
    // in one step give a single StepComplete.
    const std::int64_t loopsBefore = node.complete ? std::max(1, node.loops) : node.loopsDone;
    // Storing the exact full duration lets ForwardPass recognise a finished child by plain
    // equality.
    node.elapsed = progress.reachedEnd ? node.FullDuration() : clamped;
    node.loopsDone = progress.loopsDone;
    if (!ApplyAt(node, progress.loop, Fraction(node, progress))) {
        Kill(run.root, false);
        return false;
    }
    return FinishStep(run, node, progress.loopsDone > loopsBefore, progress.reachedEnd, fire);
}

bool TweenPlayer::GotoSequence(Run& run, TweenNode& sequence, double elapsed, bool fire) {
    const double full = sequence.FullDuration();
    const double target = std::clamp(elapsed, 0.0, full);
    if (target < sequence.elapsed) {
        const Progress from = Measure(sequence, sequence.elapsed);
        const Progress to = Measure(sequence, target);
        if (from.loop == to.loop) {
            if (!PlayWithinLoop(run, sequence, from.loop, from.local, to.local, fire)) {
                return false;
            }
        } else {
            // Backwards across the start of a loop: from the very start, silently forwards again.
            if (!RewindChildren(run, sequence)) {
                return false;
            }
            // PlayForward reads its starting point from elapsed, so it must be zero before the
            // replay and is set to the target only after the pass.
            sequence.elapsed = 0.0;
            if (!PlayForward(run, sequence, target, false)) {
                return false;
            }
        }
    } else if (!PlayForward(run, sequence, target, fire)) {
        return false;
    }
    sequence.elapsed = target;
    const bool reachedEnd = target >= full;
    // Earlier loops reported their end on the way; only the last one is left.
    return FinishStep(run, sequence, reachedEnd && !sequence.complete, reachedEnd, fire);
}

bool TweenPlayer::PlayForward(Run& run, TweenNode& sequence, double elapsed, bool fire) {
    const Progress to = Measure(sequence, elapsed);
    Progress at = Measure(sequence, sequence.elapsed);
    while (at.loop < to.loop) {
        if (!PlayWithinLoop(run, sequence, at.loop, at.local, sequence.duration, fire)) {
            return false;
        }
        ++at.loop;
        at.local = 0.0;
        if (fire && !Fire(run, sequence, TweenEvent::StepComplete)) {
            return false;
        }
        // A yoyo loop continues from where the last one ended; the other types need their children
        // back at the start.
        if (sequence.loopType != LoopType::Yoyo && !RewindChildren(run, sequence)) {
            return false;
        }
        // Whole loops within one frame are skipped in pairs, which keeps the direction of yoyo loops.
        if (to.loop - at.loop > 2) {
            // Leaves one or two whole loops to play: from loop 1 to loop 10 it jumps by 8 to loop
            // 9. Skipped loops fire no callbacks.
            at.loop += ((to.loop - at.loop - 1) / 2) * 2;
        }
    }
    return PlayWithinLoop(run, sequence, at.loop, at.local, to.local, fire);
}

bool TweenPlayer::PlayWithinLoop(Run& run, TweenNode& sequence, std::int64_t loop, double from, double to,
                                 bool fire) {
    const double a = TimelineTime(sequence, loop, from);
    const double b = TimelineTime(sequence, loop, to);
    // Equal times go forward, so a step of no length at the loop start still reaches the entries
    // placed there.
    return b >= a ? ForwardPass(run, sequence, a, b, fire) : BackwardPass(run, sequence, a, b, fire);
}

bool TweenPlayer::ForwardPass(Run& run, TweenNode& sequence, double from, double to, bool fire) {
    // Callbacks fire in the range after from up to and including to; just after a rewind, from
    // counts as well, or a callback at time 0 would be missed. The flag is cleared before any
    // callback runs, so a Rewind made by one can set it again.
    const bool includeFrom = sequence.extras->atLoopStart;
    sequence.extras->atLoopStart = false;
    for (std::size_t i = 0; i < sequence.extras->entries.size(); ++i) {
        // An index and a copy stay valid if a callback makes the list grow.
        const SequenceEntry entry = sequence.extras->entries[i];
        // Stopping here relies on the entries being sorted by start time.
        if (entry.start > to) {
            break;
        }
        if (entry.IsCallback()) {
            const bool reached = entry.start > from || (includeFrom && entry.start == from);
            if (fire && reached && !FireSequenceCallback(run, sequence, entry.callback)) {
                return false;
            }
            continue;
        }
        TweenNode& child = pool_[entry.slot];
        const double local = std::min(to - entry.start, child.FullDuration());
        // A child already at this time is left alone. One at its full duration must also be
        // complete, otherwise a zero-length child, whose elapsed is 0 from the outset, would not
        // be played.
        if (child.started && child.elapsed == local && (child.complete || local < child.FullDuration())) {
            continue;
        }
        if (!SetChildTime(run, child, local, fire)) {
            return false;
        }
    }
    return run.Ok();
}

bool TweenPlayer::BackwardPass(Run& run, TweenNode& sequence, double from, double to, bool fire) {
    // Last entry first, so where two children drive the same value the earlier one writes last, as
    // undoing requires.
    for (std::size_t i = sequence.extras->entries.size(); i-- > 0;) {
        const SequenceEntry entry = sequence.extras->entries[i];
        if (entry.IsCallback()) {
            // Here to is included and from is not, the mirror of ForwardPass, so a callback
            // exactly at a turning point does not fire twice.
            if (fire && entry.start >= to && entry.start < from &&
                !FireSequenceCallback(run, sequence, entry.callback)) {
                return false;
            }
            continue;
        }
        TweenNode& child = pool_[entry.slot];
        if (!child.started || entry.start > from) {
            continue;
        }
        if (to <= entry.start) {
            // A zero-length child has elapsed 0 even when complete, so both are tested.
            if ((child.elapsed > 0.0 || child.complete) && !ShowStart(run, child)) {
                return false;
            }
            continue;
        }
        const double local = std::min(to - entry.start, child.FullDuration());
        if (child.elapsed != local && !SetChildTime(run, child, local, fire)) {
            return false;
        }
    }
    return run.Ok();
}

bool TweenPlayer::SetChildTime(Run& run, TweenNode& child, double local, bool fire) {
    if (!TargetsAlive(child)) {
        Kill(run.root, false);
        return false;
    }
    // A child captures its start when the timeline first reaches it, so it sees what earlier
    // children have done.
    if (!child.started && !Start(run, child, fire)) {
        return false;
    }
    return Goto(run, child, local, fire);
}

// Puts a node back on its start value without events and keeps its captured start for the next
// play.
bool TweenPlayer::ShowStart(Run& run, TweenNode& node) {
    if (!TargetsAlive(node)) {
        Kill(run.root, false);
        return false;
    }
    if (node.IsSequence()) {
        if (!RewindChildren(run, node)) {
            return false;
        }
    } else if (node.duration <= 0.0) {
        // A zero-length tween sits on its end value once reached; going back shows its start again.
        if (!ApplyAt(node, 0, 0.0F)) {
            Kill(run.root, false);
            return false;
        }
    } else if (!GotoTweener(run, node, 0.0, false)) {
        return false;
    }
    node.elapsed = 0.0;
    node.complete = false;
    return run.Ok();
}

bool TweenPlayer::RewindChildren(Run& run, TweenNode& sequence) {
    for (std::size_t i = sequence.extras->entries.size(); i-- > 0;) {
        const SequenceEntry entry = sequence.extras->entries[i];
        if (entry.IsCallback()) {
            continue;
        }
        TweenNode& child = pool_[entry.slot];
        if (child.started && !ShowStart(run, child)) {
            return false;
        }
    }
    // Makes the next forward pass include callbacks placed exactly at its starting time.
    sequence.extras->atLoopStart = true;
    return run.Ok();
}

bool TweenPlayer::FinishStep(Run& run, TweenNode& node, bool stepCompleted, bool reachedEnd, bool fire) {
    // Read before complete is overwritten, so OnComplete fires on arrival and not on later steps
    // that stay at the end. Moving back off the end clears the flag and lets it fire again.
    const bool completedNow = reachedEnd && !node.complete;
    node.complete = reachedEnd;
    if (!fire) {
        return run.Ok();
    }
    if (!Fire(run, node, TweenEvent::Update)) {
        return false;
    }
    if (stepCompleted && !Fire(run, node, TweenEvent::StepComplete)) {
        return false;
    }
    return completedNow ? Fire(run, node, TweenEvent::Complete) : run.Ok();
}

bool TweenPlayer::Fire(Run& run, TweenNode& node, TweenEvent event) {
    node.Fire(event);
    return run.Ok();
}

bool TweenPlayer::FireSequenceCallback(Run& run, TweenNode& sequence, std::uint32_t index) {
    TweenCallback& callback = sequence.extras->sequenceCallbacks[index];
    if (callback) {
        // A counter rather than a flag, so calls nested inside one another still balance.
        ++sequence.extras->callbackDepth;
        callback();
        --sequence.extras->callbackDepth;
    }
    return run.Ok();
}

} // namespace engine::tweening
