/*
 * Turns control points into cubic segments and a table of world-space samples, then answers every
 * percent query by looking up a distance in that table. Edits only set dirty flags and raise
 * eventsVersion_; the const queries compare the flags and the object's matrix and rebuild the
 * mutable caches when needed. Triggers and node links are kept in the order they were added, with
 * separate sorted copies beside them. A rebuild has to come before the links are sorted, because a
 * link's percent is read from the freshly measured distances.
 */
#include "engine/spline/SplinePath.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineNode.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <limits>
#include <numeric>

namespace engine {
namespace {

// Applied in both the setter and Build. With splitting, one segment can reach 256 steps of 256
// pieces, 65,536 entries.
constexpr int kMaximumSamplesPerSegment = 256;
// Each level halves the piece, so one step yields at most 2^8 = 256 samples.
constexpr int kMaximumSplitDepth = 8;
// Settling takes a probe too, so the walk covers at most three intervals before the binary search
// takes over.
constexpr int kHintProbes = 4;
// How far an interpolated point may lie from where arc length puts it: a tenth of a millimetre, or
// that share of a long piece.
constexpr double kEvennessTolerance = 1e-4;
// Shared threshold below which a derivative, a chord or a cross product counts as having no usable
// direction.
constexpr float kMinimumTangent = 1e-6F;

// Both vectors are expected to be of unit length, which makes the cross product's length the sine
// of the angle between them. Near zero there is no sideways axis to build a look rotation from.
glm::quat LookAlong(const glm::vec3& tangent, const glm::vec3& up) {
    if (glm::length(glm::cross(tangent, up)) < kMinimumTangent) {
        // Straight up or down: any roll will do, keep it stable.
        return glm::rotation(kForward, tangent);
    }
    // quatLookAtLH maps +Z, the engine's forward, onto the tangent.
    return glm::quatLookAtLH(tangent, up);
}

} // namespace

// Like the other geometry setters it only marks the caches, so a run of edits costs one rebuild at
// the next query.
void SplinePath::SetPoints(std::vector<glm::vec3> localPoints) {
    points_ = std::move(localPoints);
    MarkGeometryDirty();
}

void SplinePath::SetPoint(std::size_t index, const glm::vec3& localPosition) {
    if (index >= points_.size()) {
        Log::Warning("SplinePath '" + sceneObject().Path() + "' has no point " + std::to_string(index) + ".");
        return;
    }
    points_[index] = localPosition;
    MarkGeometryDirty();
}

void SplinePath::AddPoint(const glm::vec3& localPosition) {
    points_.push_back(localPosition);
    MarkGeometryDirty();
}

void SplinePath::SetClosed(bool closed) {
    closed_ = closed;
    MarkGeometryDirty();
}

void SplinePath::SetSamplesPerSegment(int samples) {
    samplesPerSegment_ = std::clamp(samples, 1, kMaximumSamplesPerSegment);
    MarkGeometryDirty();
}

// Measured in world space, so scaling the object changes it.
double SplinePath::length() const {
    EnsureBuilt();
    return length_;
}

// Has no earlier query to start from, so the interval search begins at the table's start.
SplineSample SplinePath::Evaluate(double percent) const {
    EnsureBuilt();
    std::size_t anywhere = 0;
    return EvaluateBuilt(percent, anywhere);
}

// Reads the table as it stands, so the caller must have built it. For example, percent 0.25 of
// length 40 is distance 10; between samples at 8 and 12 the fraction is 0.5, and u lies halfway
// between theirs.
SplineSample SplinePath::EvaluateBuilt(double percent, std::size_t& hint) const {
    if (samples_.size() < 2 || length_ <= 0.0) {
        return DegenerateSample();
    }
    const double distance = std::clamp(percent, 0.0, 1.0) * length_;
    const std::size_t index = FindInterval(distance, hint);
    hint = index;
    const double span = samples_[index + 1].distance - samples_[index].distance;
    // Two samples may share a distance where control points coincide; the fraction then stays 0
    // instead of dividing by zero.
    const double fraction = span > 0.0 ? (distance - samples_[index].distance) / span : 0.0;

    // The interval belongs to the segment of its far end; at a segment boundary it starts at u = 0.
    const ArcSample& near = samples_[index];
    const ArcSample& far = samples_[index + 1];
    const CubicSegment& segment = segments_[far.segment];
    // At a boundary the near sample still carries the previous segment's u of 1, which would be
    // the wrong end of this segment.
    const float from = near.segment == far.segment ? near.u : 0.0F;
    const float u = from + static_cast<float>(fraction) * (far.u - from);
    SplineSample sample;
    sample.position = segment.Position(u);
    sample.tangent = TangentAt(index, segment, u);
    sample.rotation = LookAlong(sample.tangent, builtUp_);
    return sample;
}

// Finds the interval whose near sample is the last one at or before the distance. Needs at least
// two samples, and returns at most size - 2 so that index + 1 can be read.
std::size_t SplinePath::FindInterval(double distance, std::size_t hint) const {
    // A follower moves a little each step: look next to where it was before searching.
    const std::size_t last = samples_.size() - 2;
    hint = std::min(hint, last);
    for (int probe = 0; probe < kHintProbes; ++probe) {
        if (distance < samples_[hint].distance && hint > 0) {
            --hint;
        } else if (hint < last && distance >= samples_[hint + 1].distance) {
            ++hint;
        } else {
            return hint;
        }
    }
    // The first sample beyond the distance, less one, is the near end. With samples at 0, 2, 5 and
    // 9, distance 5 gives 2; distance 9 gives 3, which the clamp brings back to the last interval,
    // 2.
    const auto after =
        std::upper_bound(samples_.begin(), samples_.end(), distance,
                         [](double d, const ArcSample& sample) { return d < sample.distance; });
    return static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(after - samples_.begin() - 1, 0, static_cast<std::ptrdiff_t>(last)));
}

glm::vec3 SplinePath::EvaluatePosition(double percent) const {
    return Evaluate(percent).position;
}

// Measures against the straight legs between samples, not the curve itself, so its precision
// follows the sample density. Every leg is tried, since a path may come close to the point several
// times.
double SplinePath::Project(const glm::vec3& worldPoint) const {
    EnsureBuilt();
    if (samples_.size() < 2 || length_ <= 0.0) {
        return 0.0;
    }
    double bestDistance = 0.0;
    float bestSquared = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
        const glm::vec3 from = samples_[i].position;
        const glm::vec3 leg = samples_[i + 1].position - from;
        const float legSquared = glm::dot(leg, leg);
        const float t =
            legSquared > 0.0F ? std::clamp(glm::dot(worldPoint - from, leg) / legSquared, 0.0F, 1.0F) : 0.0F;
        const glm::vec3 offset = worldPoint - (from + t * leg);
        const float squared = glm::dot(offset, offset);
        // The strict comparison keeps the earliest leg when two are equally near.
        if (squared < bestSquared) {
            bestSquared = squared;
            // A quarter of the way along a leg from 8 to 12 gives distance 9.
            bestDistance = samples_[i].distance + t * (samples_[i + 1].distance - samples_[i].distance);
        }
    }
    return bestDistance / length_;
}

double SplinePath::PercentAtPoint(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= points_.size()) {
        return -1.0;
    }
    EnsureBuilt();
    // The point exists but the path has no length, so the answer is 0; a negative value would tell
    // callers that the point is missing.
    if (samples_.size() < 2 || length_ <= 0.0) {
        return 0.0;
    }
    return pointDistances_[static_cast<std::size_t>(index)] / length_;
}

double SplinePath::DistanceToPercent(double distance) const {
    const double total = length();
    return total > 0.0 ? std::clamp(distance / total, 0.0, 1.0) : 0.0;
}

// The returned index is a position in triggers_; removing an earlier trigger shifts it down by
// one.
std::size_t SplinePath::AddTrigger(SplineTrigger trigger) {
    triggers_.push_back(std::move(trigger));
    MarkTriggersDirty();
    return triggers_.size() - 1;
}

void SplinePath::RemoveTrigger(std::size_t index) {
    if (index < triggers_.size()) {
        triggers_.erase(triggers_.begin() + static_cast<std::ptrdiff_t>(index));
        MarkTriggersDirty();
    }
}

void SplinePath::SetTriggerPercent(std::size_t index, double percent) {
    if (index < triggers_.size()) {
        // Stored as given; the clamp into 0..1 happens when the triggers are sorted.
        triggers_[index].percent = percent;
        MarkTriggersDirty();
    }
}

void SplinePath::SetTriggerEnabled(std::size_t index, bool enabled) {
    if (index < triggers_.size()) {
        triggers_[index].enabled = enabled;
        // Enabling does not affect the order, so no re-sort is needed, only a new version.
        ++eventsVersion_;
    }
}

// The reference is to a cache that the next link sort clears and refills.
const std::vector<SplineNodeLink>& SplinePath::nodeLinks() const {
    EnsureEvents();
    return sortedLinks_;
}

void SplinePath::Awake() {
    ReportTriggerProblems();
}

// Only warns; the triggers stay in the list.
void SplinePath::ReportTriggerProblems() const {
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        const std::string problem = triggers_[i].Problem();
        if (!problem.empty()) {
            Log::Warning("SplinePath '" + sceneObject().Path() + "': trigger " + std::to_string(i) + " ('" +
                         triggers_[i].name + "') " + problem + ".");
        }
    }
}

void SplinePath::EnsureBuilt() const {
    const glm::mat4 localToWorld = transform().LocalToWorldMatrix();
    // The matrix is compared exactly, so any change to the object's world transform, however
    // small, rebuilds the table.
    if (geometryDirty_ || localToWorld != builtMatrix_) {
        Build(localToWorld);
    }
}

// Refills all geometry caches for this matrix. Const because it touches only mutable state.
void SplinePath::Build(const glm::mat4& localToWorld) const {
    worldPoints_.resize(points_.size());
    std::transform(points_.begin(), points_.end(), worldPoints_.begin(),
                   [&](const glm::vec3& local) { return glm::vec3(localToWorld * glm::vec4(local, 1.0F)); });
    BuildCatmullRomSegments(worldPoints_, closed_, segments_);

    // Authored data may hold any number; the table needs at least one sample per segment.
    const int perSegment = std::clamp(samplesPerSegment_, 1, kMaximumSamplesPerSegment);
    samples_.clear();
    pointDistances_.assign(points_.size(), 0.0);
    if (!segments_.empty()) {
        // The path's start is entered by hand, since AppendSamples adds only the far end of a
        // piece and measures from the last entry.
        samples_.push_back({segments_.front().d, 0.0F, 0.0, 0});
        for (std::size_t s = 0; s < segments_.size(); ++s) {
            // Taken before the segment's own samples are added. On an open path with segments of
            // length 3 and 5 the points get 0, 3 and, from the assignment after the loop, 8, so
            // the middle point lies at 3 / 8 = 0.375.
            pointDistances_[s] = samples_.back().distance;
            for (int step = 1; step <= perSegment; ++step) {
                AppendSamples(static_cast<std::uint32_t>(s),
                              static_cast<float>(step - 1) / static_cast<float>(perSegment),
                              static_cast<float>(step) / static_cast<float>(perSegment), 0);
            }
        }
        if (!closed_) {
            // The last point of an open path starts no segment, so the loop has not set it.
            pointDistances_.back() = samples_.back().distance;
        }
    }
    length_ = samples_.empty() ? 0.0 : samples_.back().distance;
    // A w of 0 leaves out the translation; a scale that flattens the up axis falls back to the
    // world's up.
    const glm::vec3 up = glm::vec3(localToWorld * glm::vec4(kUp, 0.0F));
    builtUp_ = glm::length(up) > 0.0F ? glm::normalize(up) : kUp;
    builtMatrix_ = localToWorld;
    geometryDirty_ = false;
    // Point percents depend on the new lengths. Triggers are stored as percents already, so their
    // order stays valid.
    linksDirty_ = true;
    ++rebuildCount_;
    ++eventsVersion_;
}

// Adds the samples after from, up to and including to. The halves must run in order, because each
// entry adds its length to the one before it.
void SplinePath::AppendSamples(std::uint32_t segmentIndex, float from, float to, int depth) const {
    const CubicSegment& segment = segments_[segmentIndex];
    const double whole = segment.ArcLength(from, to);
    const float middle = 0.5F * (from + to);
    // Split where the way is not spread evenly over the parameter: between two samples the
    // parameter is interpolated linearly in distance.
    if (depth < kMaximumSplitDepth &&
        std::abs(segment.ArcLength(from, middle) - 0.5 * whole) > kEvennessTolerance * std::max(1.0, whole)) {
        AppendSamples(segmentIndex, from, middle, depth + 1);
        AppendSamples(segmentIndex, middle, to, depth + 1);
        return;
    }
    samples_.push_back({segment.Position(to), to, samples_.back().distance + whole, segmentIndex});
}

void SplinePath::EnsureEvents() const {
    EnsureBuilt();
    SortEventsIfDirty();
}

void SplinePath::SortEventsIfDirty() const {
    if (triggersDirty_) {
        SortTriggers();
    }
    if (linksDirty_) {
        SortNodeLinks();
    }
}

// Builds two parallel arrays, trigger indices and their percents. Percents 1.2, -0.5 and 0.3 give
// the order 1, 2, 0 and the percents 0, 0.3 and 1; clamping after the sort cannot disturb the
// ascending order.
void SplinePath::SortTriggers() const {
    triggerOrder_.resize(triggers_.size());
    std::iota(triggerOrder_.begin(), triggerOrder_.end(), std::size_t{0});
    // Ties keep the order the triggers were added in; std::sort with the index as tie-break gives the
    // stable order without the buffer std::stable_sort allocates.
    std::sort(triggerOrder_.begin(), triggerOrder_.end(), [&](std::size_t a, std::size_t b) {
        const double pa = triggers_[a].percent;
        const double pb = triggers_[b].percent;
        return pa < pb || (pa == pb && a < b);
    });
    triggerPercents_.resize(triggers_.size());
    std::transform(triggerOrder_.begin(), triggerOrder_.end(), triggerPercents_.begin(),
                   [&](std::size_t index) { return std::clamp(triggers_[index].percent, 0.0, 1.0); });
    triggersDirty_ = false;
}

// Links without a valid point are left out, so percents 0.5, -1 and 0.2 leave the third link, then
// the first. sortedLinks_ and nodePercents_ stay parallel.
void SplinePath::SortNodeLinks() const {
    // Reuses its buffers: a path that moves every frame re-sorts every frame.
    placedLinks_.clear();
    for (std::size_t i = 0; i < attachedLinks_.size(); ++i) {
        const double percent = LinkPercent(attachedLinks_[i]);
        if (percent >= 0.0) {
            placedLinks_.push_back({percent, i});
        }
    }
    std::sort(placedLinks_.begin(), placedLinks_.end(), [](const PlacedLink& a, const PlacedLink& b) {
        return a.percent < b.percent || (a.percent == b.percent && a.attachOrder < b.attachOrder);
    });
    sortedLinks_.clear();
    nodePercents_.clear();
    for (const PlacedLink& placed : placedLinks_) {
        sortedLinks_.push_back(attachedLinks_[placed.attachOrder].link);
        nodePercents_.push_back(placed.percent);
    }
    linksDirty_ = false;
}

// The link holds an index into the node's connection list, so both the node and the index are
// checked before use.
double SplinePath::LinkPercent(const AttachedLink& attached) const {
    const SplineNode* node = attached.link.node.Get();
    if (!node || attached.link.connection >= node->connections().size()) {
        return -1.0;
    }
    const int point = node->connections()[attached.link.connection].pointIndex;
    const double percent = PercentAtPoint(point);
    if (percent < 0.0 && !attached.reported) {
        attached.reported = true;
        Log::Warning("SplineNode '" + node->sceneObject().Path() + "' joins point " + std::to_string(point) +
                     " of '" + sceneObject().Path() + "', which has " + std::to_string(points_.size()) +
                     " points.");
    }
    return percent;
}

void SplinePath::MarkGeometryDirty() {
    geometryDirty_ = true;
    // Build raises the version again, so only a difference between two versions has meaning, not
    // its size.
    ++eventsVersion_;
}

void SplinePath::MarkTriggersDirty() {
    triggersDirty_ = true;
    ++eventsVersion_;
}

void SplinePath::AttachNode(SplineNode& node, std::size_t connection) {
    attachedLinks_.push_back({{Ref<SplineNode>(node), connection}});
    linksDirty_ = true;
    ++eventsVersion_;
}

// Drops every link of the node at once, whichever connection it came through.
void SplinePath::DetachNode(const SplineNode& node) {
    const ObjectId id = node.Id();
    std::erase_if(attachedLinks_,
                  [&](const AttachedLink& attached) { return attached.link.node.Id() == id; });
    linksDirty_ = true;
    ++eventsVersion_;
}

// The sample index must name an interval, as FindInterval returns it, because the chord to the
// next sample stands in where the derivative all but vanishes.
glm::vec3 SplinePath::TangentAt(std::size_t sample, const CubicSegment& segment, float u) const {
    const glm::vec3 derivative = segment.Derivative(u);
    if (glm::length(derivative) > kMinimumTangent) {
        return glm::normalize(derivative);
    }
    const glm::vec3 chord = samples_[sample + 1].position - samples_[sample].position;
    if (glm::length(chord) > kMinimumTangent) {
        return glm::normalize(chord);
    }
    return glm::normalize(glm::vec3(builtMatrix_ * glm::vec4(kForward, 0.0F)));
}

// Serves paths without length: a single point or coincident points give the first point, no points
// the object's own position. The object's forward replaces the missing direction.
SplineSample SplinePath::DegenerateSample() const {
    SplineSample sample;
    sample.position = worldPoints_.empty() ? transform().position() : worldPoints_.front();
    const glm::vec3 forward = glm::vec3(builtMatrix_ * glm::vec4(kForward, 0.0F));
    sample.tangent = glm::length(forward) > 0.0F ? glm::normalize(forward) : kForward;
    sample.rotation = LookAlong(sample.tangent, builtUp_);
    return sample;
}

} // namespace engine
