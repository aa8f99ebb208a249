#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineCurve.h"
#include "engine/spline/SplineTrigger.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class SplineNode;
class TypeRegistry;

// Where a path is at one percent: world position, unit tangent in the path's direction, and the
// rotation that looks along the tangent with the path object's up.
struct SplineSample {
    glm::vec3 position{0.0F};
    glm::vec3 tangent{kForward};
    glm::quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
};

// A node that joins this path, through one of its connections.
struct SplineNodeLink {
    Ref<SplineNode> node;
    std::size_t connection = 0;
};

// A smooth path through control points (local positions of the object), open or closed. Percents
// (0..1) run by arc length, so equal steps of percent cover equal distances. The arc-length table is
// kept in world space and rebuilt lazily, only when the points change or the object has moved; it
// holds at least samplesPerSegment entries per segment and more where the curve turns sharply.
// Triggers sit at percents of the path; nodes link themselves to the paths they join.
class SplinePath : public Component {
public:
    static constexpr int kDefaultSamplesPerSegment = 16;

    const std::vector<glm::vec3>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec3> localPoints);
    void SetPoint(std::size_t index, const glm::vec3& localPosition);
    void AddPoint(const glm::vec3& localPosition);
    bool closed() const { return closed_; }
    void SetClosed(bool closed);
    int samplesPerSegment() const { return samplesPerSegment_; }
    void SetSamplesPerSegment(int samples);

    // Rebuilds the samples now if the points or the object changed since the last build; every
    // query below does the same on its own.
    void Rebuild() const { EnsureBuilt(); }
    double length() const;
    SplineSample Evaluate(double percent) const;
    glm::vec3 EvaluatePosition(double percent) const;
    // The percent of the point of the path nearest to a world position.
    double Project(const glm::vec3& worldPoint) const;
    // The percent at a control point; negative when there is no such point.
    double PercentAtPoint(int index) const;
    double PercentToDistance(double percent) const { return percent * length(); }
    double DistanceToPercent(double distance) const;

    const std::vector<SplineTrigger>& triggers() const { return triggers_; }
    std::size_t AddTrigger(SplineTrigger trigger);
    void RemoveTrigger(std::size_t index);
    void SetTriggerPercent(std::size_t index, double percent);
    void SetTriggerEnabled(std::size_t index, bool enabled);

    // The nodes on this path whose point exists, in percent order.
    const std::vector<SplineNodeLink>& nodeLinks() const;

    // How often the samples were built (they must not be rebuilt while nothing changes).
    int rebuildCount() const { return rebuildCount_; }
    // Changes whenever the geometry, the triggers or the node links change.
    std::uint64_t eventsVersion() const { return eventsVersion_; }

protected:
    void Awake() override;

private:
    friend class SplineEventSweep;
    friend class SplineFollower;
    friend class SplineNode;
    friend void RegisterSplineTypes(TypeRegistry& registry);

    // One entry of the arc-length table: where the curve is at parameter u of a segment, and how
    // far along the path that is.
    struct ArcSample {
        glm::vec3 position{0.0F};
        float u = 0.0F;
        double distance = 0.0;
        std::uint32_t segment = 0;
    };
    struct AttachedLink {
        SplineNodeLink link;
        // A link to a point the path does not have is reported once, not on every rebuild.
        mutable bool reported = false;
    };
    struct PlacedLink {
        double percent = 0.0;
        std::size_t attachOrder = 0;
    };

    void EnsureBuilt() const;
    void Build(const glm::mat4& localToWorld) const;
    void AppendSamples(std::uint32_t segmentIndex, float from, float to, int depth) const;
    // The same queries on the samples as they stand, for callers that have just rebuilt: a
    // follower checks the object's matrix once per step, not once per query.
    // hint: the table interval of the caller's last query, updated to this one's.
    SplineSample EvaluateBuilt(double percent, std::size_t& hint) const;
    std::size_t FindInterval(double distance, std::size_t hint) const;
    double builtLength() const { return length_; }
    void EnsureEvents() const;
    void SortEventsIfDirty() const;
    void SortTriggers() const;
    void SortNodeLinks() const;
    // Where a link's point lies on this path; negative when its node or point is gone.
    double LinkPercent(const AttachedLink& attached) const;
    void MarkGeometryDirty();
    void MarkTriggersDirty();
    void AttachNode(SplineNode& node, std::size_t connection);
    void DetachNode(const SplineNode& node);
    glm::vec3 TangentAt(std::size_t sample, const CubicSegment& segment, float u) const;
    SplineSample DegenerateSample() const;
    void ReportTriggerProblems() const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    int samplesPerSegment_ = kDefaultSamplesPerSegment;
    std::vector<SplineTrigger> triggers_;
    std::vector<AttachedLink> attachedLinks_;

    // Caches derived from the fields above and the object's world matrix.
    mutable bool geometryDirty_ = true;
    mutable bool triggersDirty_ = true;
    mutable bool linksDirty_ = true;
    mutable glm::mat4 builtMatrix_{1.0F};
    mutable glm::vec3 builtUp_{kUp};
    mutable std::vector<glm::vec3> worldPoints_;
    mutable std::vector<CubicSegment> segments_;
    mutable std::vector<ArcSample> samples_;
    mutable std::vector<double> pointDistances_;
    mutable double length_ = 0.0;
    mutable std::vector<std::size_t> triggerOrder_;
    mutable std::vector<double> triggerPercents_;
    mutable std::vector<PlacedLink> placedLinks_;
    mutable std::vector<SplineNodeLink> sortedLinks_;
    mutable std::vector<double> nodePercents_;
    mutable int rebuildCount_ = 0;
    mutable std::uint64_t eventsVersion_ = 0;
};

} // namespace engine
