/*
 * Looks up, halts and measures for the walking actions, so that they share one way of handling a
 * missing agent.
 */
#include "terminal/agents/NavAgentSupport.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/ActionTask.h"
#include "engine/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

engine::NavMeshAgent* NavAgentSupport::AgentOf(engine::SceneObject& object,
                                               const engine::ActionTask& action) {
    auto* agent = object.GetComponent<engine::NavMeshAgent>();
    if (!agent) {
        engine::Log::Warning(action.Where() + ": '" + object.Path() + "' has no NavMeshAgent to walk with.");
    }
    return agent;
}

void NavAgentSupport::ClearPath(engine::NavMeshAgent* agent) {
    // The null test comes first because the other two go through the agent.
    if (agent && agent->sceneObject().activeInHierarchy() && agent->isOnNavMesh()) {
        agent->ResetPath();
    }
}

// Spares the square root, so callers must compare with a squared limit: 0.36 for a reach of 0.6.
float NavAgentSupport::DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}
