/*
 * Makes the navigation components known to the type registry by name, along with the enum one of
 * them uses. Each entry pairs a text name with a member pointer, so renaming a C++ member leaves
 * its registered name as it was. A member that is not listed here is not registered.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/reflect/Registration.h"

namespace engine {

void RegisterNavTypes(TypeRegistry& registry) {
    // Each enum value is paired with its name, so a new shape needs an entry here too.
    registry.Enum<NavSurfaceShape>("NavSurfaceShape",
                                   {{"Plane", NavSurfaceShape::Plane}, {"Box", NavSurfaceShape::Box}});
    registry.Component<NavMeshSurface>("NavMeshSurface")
        .Field("shape", &NavMeshSurface::shape)
        .Field("center", &NavMeshSurface::center)
        .Field("size", &NavMeshSurface::size)
        .Field("area", &NavMeshSurface::area);
    // An obstacle has no shape or area to register: it is always a box, added with the null area.
    registry.Component<NavMeshObstacle>("NavMeshObstacle")
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size);
    // The pointers name NavBuildSettings because the fields live in that base; NavMeshSettings
    // adds none of its own.
    registry.Component<NavMeshSettings>("NavMeshSettings")
        .Field("agentRadius", &NavBuildSettings::agentRadius)
        .Field("agentHeight", &NavBuildSettings::agentHeight)
        .Field("agentMaxClimb", &NavBuildSettings::agentMaxClimb)
        .Field("agentMaxSlope", &NavBuildSettings::agentMaxSlope)
        .Field("cellSize", &NavBuildSettings::cellSize)
        .Field("cellHeight", &NavBuildSettings::cellHeight)
        .Field("tileSize", &NavBuildSettings::tileSize)
        .Field("regionMinSize", &NavBuildSettings::regionMinSize)
        .Field("regionMergeSize", &NavBuildSettings::regionMergeSize)
        .Field("edgeMaxLength", &NavBuildSettings::edgeMaxLength)
        .Field("edgeMaxError", &NavBuildSettings::edgeMaxError)
        .Field("detailSampleDistance", &NavBuildSettings::detailSampleDistance)
        .Field("detailSampleMaxError", &NavBuildSettings::detailSampleMaxError);
    // Registered names drop the trailing underscore of the members. Working state such as slot_
    // and filter_ is left out, since NavSystem sets it while placing the agent. The operations
    // register methods by name in the same way.
    registry.Component<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed_)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed_)
        .Field("acceleration", &NavMeshAgent::acceleration_)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance_)
        .Field("autoBraking", &NavMeshAgent::autoBraking_)
        .Field("radius", &NavMeshAgent::radius_)
        .Field("height", &NavMeshAgent::height_)
        .Field("areaMask", &NavMeshAgent::areaMask_)
        .Field("updateRotation", &NavMeshAgent::updateRotation_)
        .Operation("SetDestination", &NavMeshAgent::SetDestination)
        .Operation("ResetPath", &NavMeshAgent::ResetPath)
        .Operation("Warp", &NavMeshAgent::Warp);
}

} // namespace engine
