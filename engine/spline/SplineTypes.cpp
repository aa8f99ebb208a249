/*
 * Gives the spline enum, records and components the string names by which they and their fields
 * and operations are registered. The strings are separate from the C++ identifiers, so renaming a
 * member leaves its registered name alone, while editing a string changes the name that authored
 * data has to use.
 */
#include "engine/spline/SplineTypes.h"

#include "engine/reflect/Registration.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineNode.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplineTrigger.h"

namespace engine {

void RegisterSplineTypes(TypeRegistry& registry) {
    // Registered ahead of SplineTrigger, whose direction field has this enum type.
    registry.Enum<SplineTriggerDirection>("SplineTriggerDirection",
                                          {{"Forward", SplineTriggerDirection::Forward},
                                           {"Backward", SplineTriggerDirection::Backward},
                                           {"Both", SplineTriggerDirection::Both}});
    registry.Struct<SplineTrigger>("SplineTrigger")
        .Field("name", &SplineTrigger::name)
        .Field("percent", &SplineTrigger::percent)
        .Field("direction", &SplineTrigger::direction)
        .Field("enabled", &SplineTrigger::enabled)
        .Field("receiver", &SplineTrigger::receiver)
        .Field("component", &SplineTrigger::component)
        .Field("operation", &SplineTrigger::operation);
    registry.Struct<SplineNodeConnection>("SplineNodeConnection")
        .Field("path", &SplineNodeConnection::path)
        .Field("pointIndex", &SplineNodeConnection::pointIndex);

    // The registered names drop the trailing underscore of the members: points_ is known as
    // "points". Rebuild is the one operation offered for a path.
    registry.Component<SplinePath>("SplinePath")
        .Field("points", &SplinePath::points_)
        .Field("closed", &SplinePath::closed_)
        .Field("samplesPerSegment", &SplinePath::samplesPerSegment_)
        .Field("triggers", &SplinePath::triggers_)
        .Operation("Rebuild", &SplinePath::Rebuild);
    // Speed and follow can be reached in two ways, as plain fields and through the SetSpeed and
    // SetFollow operations. The percent, clip range, offset and rotation settings are registered
    // as fields alone.
    registry.Component<SplineFollower>("SplineFollower")
        .Field("path", &SplineFollower::path_)
        .Field("percent", &SplineFollower::percent_)
        .Field("speed", &SplineFollower::speed_)
        .Field("follow", &SplineFollower::follow_)
        .Field("clipFrom", &SplineFollower::clipFrom_)
        .Field("clipTo", &SplineFollower::clipTo_)
        .Field("offset", &SplineFollower::offset)
        .Field("applyRotation", &SplineFollower::applyRotation)
        .Field("flipRotation", &SplineFollower::flipRotation)
        .Operation("SetSpeed", &SplineFollower::SetSpeed)
        .Operation("SetFollow", &SplineFollower::SetFollow)
        .Operation("Rebuild", &SplineFollower::Rebuild);
    registry.Component<SplineNode>("SplineNode").Field("connections", &SplineNode::connections_);
}

} // namespace engine
