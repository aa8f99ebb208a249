#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class SplinePath;

// A trigger or a node link that a follower meets on its path.
struct SplinePathEvent {
    enum class Kind { Trigger, Node };
    Kind kind = Kind::Trigger;
    // Index into the path's triggers(), or into its nodeLinks().
    std::size_t index = 0;
    // Where the follower stands when it meets the event.
    double percent = 0.0;
};

// The events a follower meets moving from one percent to another, in travel order: forward it meets
// what lies in (from, to], backward what lies in [to, from), so standing on an event never meets it
// again. Triggers come before nodes at the same percent and only triggers of the travel direction
// count. When the move ends on the seam of a closed path, what sits on the other side of the seam
// (percent 0 going forward, 1 going backward) is met there too. The path must be up to date
// (Rebuild) when the sweep starts; the sweep reads its event lists in place, so stop using it once the
// path's eventsVersion() has changed.
class SplineEventSweep {
public:
    SplineEventSweep(const SplinePath& path, double from, double to, bool endsOnSeam);

    bool Next(SplinePathEvent& event);

private:
    // Walks one sorted list of percents over the sweep: the plain range, then the seam's extras.
    class Cursor {
    public:
        Cursor(const std::vector<double>& percents, double from, double to, bool endsOnSeam);
        bool Done() const { return span_ >= spanCount_; }
        std::size_t Position() const { return static_cast<std::size_t>(spans_[span_].current); }
        double Key() const;
        void Advance();

    private:
        struct Span {
            std::ptrdiff_t current = 0;
            std::ptrdiff_t end = 0;
            // Negative: the item's own percent.
            double key = -1.0;
        };
        void SkipEmptySpans();

        const std::vector<double>& percents_;
        std::ptrdiff_t step_;
        Span spans_[2];
        int spanCount_ = 0;
        int span_ = 0;
    };

    // The path with its event lists sorted, before the cursors search them.
    static const SplinePath& Prepared(const SplinePath& path);
    bool TriggerComesFirst() const;

    const SplinePath& path_;
    bool forward_;
    Cursor triggers_;
    Cursor nodes_;
};

} // namespace engine
