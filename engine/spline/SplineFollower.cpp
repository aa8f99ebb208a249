/*
 * Carries an object along a path by turning a step's seconds into a change of percent. Advance
 * hands the seconds left to Sweep, which travels until the time is spent, the bound of the travel
 * is reached, or a callback changes the follower. The object is placed at an event or an end
 * before the listeners hear of it, and snapshots from before and after the callback tell whether
 * the planned sweep still holds. SetPercent raises a jump counter, so a jump is noticed even when
 * it lands on the same percent.
 */
#include "engine/spline/SplineFollower.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/spline/SplineEventSweep.h"
#include "engine/spline/SplineNode.h"
#include "engine/spline/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Bounds the work of one step: laps of a closed path and path switches each take a sweep.
constexpr int kMaximumSweepsPerStep = 64;

} // namespace

void SplineFollower::SetPath(Ref<SplinePath> path) {
    SwitchPath(path, percent_);
}

void SplineFollower::SwitchPath(Ref<SplinePath> path, double percent) {
    // The path must be stored first: ClipPercent, called by SetPercent, wraps or clamps according
    // to the path held here.
    path_ = path;
    SetPercent(percent);
}

bool SplineFollower::SwitchTo(const SplineNodeConnection& connection) {
    const double percent = connection.Percent();
    if (percent < 0.0) {
        Log::Warning("SplineFollower '" + sceneObject().Path() +
                     "': the connection's path or point is gone.");
        return false;
    }
    SwitchPath(connection.path, percent);
    return true;
}

void SplineFollower::SetPercent(double percent) {
    percent_ = ClipPercent(percent);
    ++jumps_;
    if (const SplinePath* path = path_.Get()) {
        path->Rebuild();
        Place(*path);
    }
}

double SplineFollower::ClipPercent(double percent) const {
    // NaN would pass through both the wrap and the clamp below, and infinity minus its floor is
    // NaN.
    if (!std::isfinite(percent)) {
        return ClipLow();
    }
    const SplinePath* path = path_.Get();
    if (path && Wraps(*path)) {
        // 1.25 becomes 0.25 and -0.25 becomes 0.75; exactly 1.0 becomes 0.0, the same point of a
        // closed path.
        return percent - std::floor(percent);
    }
    return std::clamp(percent, ClipLow(), ClipHigh());
}

double SplineFollower::ClipLow() const {
    return std::clamp(std::min(clipFrom_, clipTo_), 0.0, 1.0);
}

double SplineFollower::ClipHigh() const {
    return std::clamp(std::max(clipFrom_, clipTo_), 0.0, 1.0);
}

void SplineFollower::SetClipRange(double from, double to) {
    clipFrom_ = std::clamp(std::min(from, to), 0.0, 1.0);
    clipTo_ = std::clamp(std::max(from, to), 0.0, 1.0);
    percent_ = ClipPercent(percent_);
}

void SplineFollower::Rebuild() {
    if (const SplinePath* path = path_.Get()) {
        path->Rebuild();
        percent_ = ClipPercent(percent_);
        Place(*path);
    }
}

void SplineFollower::Update() {
    if (follow_) {
        Advance(world().time().deltaTime());
    }
}

void SplineFollower::Advance(float seconds) {
    // A sweep leaves its path up to date; only a path not swept last needs a look at its matrix.
    const SplinePath* upToDate = nullptr;
    double remaining = seconds;
    for (int sweep = 0; sweep < kMaximumSweepsPerStep && remaining > 0.0; ++sweep) {
        SplinePath* path = path_.Get();
        // Checked again for every sweep, because a callback in the last one may have cleared the
        // path, stopped the follower or disabled it.
        if (!path || !CanMove()) {
            break;
        }
        const bool goOn = Sweep(*path, remaining);
        upToDate = path;
        if (!goOn) {
            break;
        }
    }
    // Placing also happens when no sweep ran, so a follower at speed 0 is still carried along by a
    // path object that moves.
    if (const SplinePath* path = path_.Get()) {
        if (path != upToDate) {
            path->Rebuild();
        }
        Place(*path);
    }
}

bool SplineFollower::Wraps(const SplinePath& path) const {
    // A closed path with a narrower clip range has ends like an open one, since the travel may not
    // cross the seam.
    return path.closed() && ClipLow() <= 0.0 && ClipHigh() >= 1.0;
}

bool SplineFollower::Sweep(SplinePath& path, double& remainingSeconds) {
    path.Rebuild();
    const double length = path.builtLength();
    if (length <= 0.0) {
        return false;
    }
    const bool forward = speed_ > 0.0F;
    const bool wraps = Wraps(path);
    const double low = wraps ? 0.0 : ClipLow();
    const double high = wraps ? 1.0 : ClipHigh();
    double from = std::clamp(percent_, low, high);
    // Percent 0 and 1 are the same point here. Starting forward from 1 would leave no room before
    // the bound, so the sweep starts from the other side of the seam.
    if (wraps && (forward ? from >= 1.0 : from <= 0.0)) {
        from = forward ? 0.0 : 1.0;
    }
    percent_ = from;

    const double unitsPerSecond = std::abs(static_cast<double>(speed_));
    // At speed 5 with 0.5 seconds left on a path 10 long, the reach is 0.25 of the path.
    const double reach = unitsPerSecond * remainingSeconds / length;
    const double bound = forward ? high : low;
    const double target = forward ? from + reach : from - reach;
    const bool atBound = forward ? target >= bound : target <= bound;
    const double to = atBound ? bound : target;
    // A follower already held at its bound stops here, so the end callbacks are not invoked again
    // on every step.
    if (to == from) {
        remainingSeconds = 0.0;
        return false;
    }

    const Snapshot before = Take(path);
    // The last argument is true only when this sweep runs up to the seam of a wrapping path.
    SplineEventSweep sweep(path, from, to, wraps && atBound);
    SplinePathEvent event;
    while (sweep.Next(event)) {
        percent_ = event.percent;
        Place(path);
        Meet(path, event);
        if (Disturbed(before, path)) {
            // Charges only the way to the event, at the speed the sweep began with. From 0.2 to an
            // event at 0.5, on a path 10 long at speed 5, costs 0.6 seconds; Advance spends the
            // rest with the changed state.
            remainingSeconds -= std::abs(event.percent - from) * length / unitsPerSecond;
            return true;
        }
    }
    percent_ = to;
    if (!atBound) {
        remainingSeconds = 0.0;
        return false;
    }
    // Rounding in the division could leave a tiny negative time, hence the lower limit of zero.
    remainingSeconds = std::max(0.0, remainingSeconds - std::abs(to - from) * length / unitsPerSecond);
    if (wraps) {
        percent_ = forward ? 0.0 : 1.0;
        return true;
    }
    return ReachEnd(path, forward);
}

// Without a change by a listener this returns false, and Advance drops the time left.
bool SplineFollower::ReachEnd(SplinePath& path, bool forward) {
    Place(path);
    const Snapshot before = Take(path);
    (forward ? onEndReached : onBeginningReached).Invoke();
    // A listener that sends the follower elsewhere lets it use the rest of the step there.
    return Disturbed(before, path);
}

void SplineFollower::Meet(const SplinePath& path, const SplinePathEvent& event) {
    if (event.kind == SplinePathEvent::Kind::Trigger) {
        // The index holds because a change to the triggers or links raises eventsVersion, which
        // ends the sweep before another event is met.
        path.triggers()[event.index].Fire(sceneObject());
        return;
    }
    const SplineNodeLink& link = path.nodeLinks()[event.index];
    SplineNode* node = link.node.Get();
    // The node may have been destroyed or its connections shortened since the link was made.
    if (node && link.connection < node->connections().size()) {
        onNode.Invoke(*node, node->connections()[link.connection]);
    }
}

SplineFollower::Snapshot SplineFollower::Take(const SplinePath& swept) const {
    return {path_.Id(), swept.eventsVersion(), jumps_, speed_, CanMove()};
}

// If the path object moved, the rebuild raises eventsVersion, so the move itself counts as a
// disturbance and the sweep starts afresh on the new length.
bool SplineFollower::Disturbed(const Snapshot& before, const SplinePath& swept) const {
    // A callback may have moved the path object: bring its samples up to date before comparing.
    swept.Rebuild();
    const Snapshot now = Take(swept);
    return now.path != before.path || now.pathEvents != before.pathEvents || now.jumps != before.jumps ||
           now.speed != before.speed || now.moving != before.moving;
}

void SplineFollower::Place(const SplinePath& path) {
    // The hint may come from another path after a switch; FindInterval limits it to the table it
    // searches.
    const SplineSample sample = path.EvaluateBuilt(percent_, sampleHint_);
    transform().SetPosition(sample.position + sample.rotation * offset);
    if (applyRotation) {
        // Multiplying on the right turns the object half a circle about the path's own up, not the
        // world's. The offset above is not turned with it.
        transform().SetRotation(flipRotation ? sample.rotation * glm::angleAxis(glm::pi<float>(), kUp)
                                             : sample.rotation);
    }
}

} // namespace engine
