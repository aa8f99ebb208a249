/*
 * Merges two sorted lists, triggers and node links, into one stream of events in travel order.
 * Each list has its own cursor, which turns the move into index ranges by binary search; Next
 * repeatedly takes the cursor whose item is met first, advances it and returns the item if it
 * counts. The path's lists must be sorted before the cursors search them, and must not change
 * while the sweep is in use.
 */
#include "engine/spline/SplineEventSweep.h"

#include "engine/spline/SplineNode.h"
#include "engine/spline/SplinePath.h"

#include <algorithm>

namespace engine {

SplineEventSweep::Cursor::Cursor(const std::vector<double>& percents, double from, double to, bool endsOnSeam)
    : percents_(percents), step_(to >= from ? 1 : -1) {
    const auto upper = [&](double p) {
        return std::upper_bound(percents.begin(), percents.end(), p) - percents.begin();
    };
    const auto lower = [&](double p) {
        return std::lower_bound(percents.begin(), percents.end(), p) - percents.begin();
    };
    if (step_ > 0) {
        // For percents 0.2, 0.4, 0.5, moving from 0.2 to 0.5 gives indices 1 up to 3, exclusive:
        // 0.4 and 0.5.
        spans_[spanCount_++] = {upper(from), upper(to), -1.0};
        if (endsOnSeam) {
            // Items at percent 0 are reported at 1, where the follower stands, so the merge places
            // them at the end of the move.
            spans_[spanCount_++] = {0, upper(0.0), 1.0};
        }
    } else {
        // Moving from 0.5 to 0.2 over the same list gives 1 down to -1, exclusive: 0.4 and 0.2.
        spans_[spanCount_++] = {lower(from) - 1, lower(to) - 1, -1.0};
        if (endsOnSeam) {
            spans_[spanCount_++] = {std::ssize(percents) - 1, lower(1.0) - 1, 0.0};
        }
    }
    SkipEmptySpans();
}

double SplineEventSweep::Cursor::Key() const {
    const Span& span = spans_[span_];
    return span.key >= 0.0 ? span.key : percents_[static_cast<std::size_t>(span.current)];
}

void SplineEventSweep::Cursor::Advance() {
    spans_[span_].current += step_;
    SkipEmptySpans();
}

void SplineEventSweep::Cursor::SkipEmptySpans() {
    // Forward spans count up to their end, backward ones down to it; an end already passed is empty.
    while (span_ < spanCount_ && (step_ > 0 ? spans_[span_].current >= spans_[span_].end
                                            : spans_[span_].current <= spans_[span_].end)) {
        ++span_;
    }
}

// Members initialise in declaration order, so Prepared has sorted the lists before the cursors are
// built.
SplineEventSweep::SplineEventSweep(const SplinePath& path, double from, double to, bool endsOnSeam)
    : path_(Prepared(path)), forward_(to >= from), triggers_(path.triggerPercents_, from, to, endsOnSeam),
      nodes_(path.nodePercents_, from, to, endsOnSeam) {}

const SplinePath& SplineEventSweep::Prepared(const SplinePath& path) {
    path.SortEventsIfDirty();
    return path;
}

bool SplineEventSweep::TriggerComesFirst() const {
    if (triggers_.Done() || nodes_.Done()) {
        return !triggers_.Done();
    }
    return forward_ ? triggers_.Key() <= nodes_.Key() : triggers_.Key() >= nodes_.Key();
}

bool SplineEventSweep::Next(SplinePathEvent& event) {
    while (!triggers_.Done() || !nodes_.Done()) {
        if (TriggerComesFirst()) {
            const std::size_t index = path_.triggerOrder_[triggers_.Position()];
            event = {SplinePathEvent::Kind::Trigger, index, triggers_.Key()};
            // Advanced before the filter, so a trigger for the other direction is passed over;
            // event may therefore hold a skipped item when Next returns false.
            triggers_.Advance();
            if (path_.triggers_[index].FiresWhenMoving(forward_)) {
                return true;
            }
        } else {
            const std::size_t index = nodes_.Position();
            event = {SplinePathEvent::Kind::Node, index, nodes_.Key()};
            nodes_.Advance();
            if (path_.sortedLinks_[index].node) {
                return true;
            }
        }
    }
    return false;
}

} // namespace engine
