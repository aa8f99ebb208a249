#pragma once

#include "engine/tween/TweenNode.h"

#include <cstdint>

namespace engine::tweening {

class TweenPool;

// Plays tween records: delays, loops, the timelines of sequences and the callbacks on the way. A frame's
// work on a root stops as soon as a callback kills it or jumps it elsewhere (complete, restart).
class TweenPlayer {
public:
    explicit TweenPlayer(TweenPool& pool) : pool_(pool) {}

    // One frame of a root tween: dt seconds of its own clock.
    void Advance(TweenNode& root, double dt);
    // To the end; OnComplete fires unless the tween had completed before. Infinite loops end with the
    // current loop.
    void Complete(TweenNode& root, bool withCallbacks);
    // Back to the start values; with includeDelay the delay is waited out again.
    void Rewind(TweenNode& root, bool includeDelay);
    // Dead together with everything nested in it; OnKill fires when asked.
    void Kill(TweenNode& root, bool fireOnKill);

private:
    // The root being played and its revision when this piece of work began.
    struct Run {
        TweenNode& root;
        std::uint32_t revision;
        bool Ok() const { return root.IsAlive() && root.extras->revision == revision; }
    };

    bool Start(Run& run, TweenNode& node, bool fire);
    bool Goto(Run& run, TweenNode& node, double elapsed, bool fire);
    bool GotoTweener(Run& run, TweenNode& node, double elapsed, bool fire);
    bool GotoSequence(Run& run, TweenNode& sequence, double elapsed, bool fire);
    bool PlayForward(Run& run, TweenNode& sequence, double elapsed, bool fire);
    bool PlayWithinLoop(Run& run, TweenNode& sequence, std::int64_t loop, double from, double to, bool fire);
    bool ForwardPass(Run& run, TweenNode& sequence, double from, double to, bool fire);
    bool BackwardPass(Run& run, TweenNode& sequence, double from, double to, bool fire);
    bool SetChildTime(Run& run, TweenNode& child, double local, bool fire);
    // Shows the start values again, silently.
    bool ShowStart(Run& run, TweenNode& node);
    bool RewindChildren(Run& run, TweenNode& sequence);
    bool FinishStep(Run& run, TweenNode& node, bool stepCompleted, bool reachedEnd, bool fire);
    bool Fire(Run& run, TweenNode& node, TweenEvent event);
    bool FireSequenceCallback(Run& run, TweenNode& sequence, std::uint32_t index);
    void MarkDead(TweenNode& node);

    TweenPool& pool_;
};

} // namespace engine::tweening
