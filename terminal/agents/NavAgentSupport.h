#pragma once

#include <glm/vec3.hpp>

namespace engine {
class ActionTask;
class NavMeshAgent;
class SceneObject;
} // namespace engine

// What the walking actions share about their owner's navigation agent.
class NavAgentSupport {
public:
    // The agent on the action's object; nothing (and a warning naming the action) when it has none.
    static engine::NavMeshAgent* AgentOf(engine::SceneObject& object, const engine::ActionTask& action);
    // Drops the agent's path when its object is active and it stands on the navigation surface; an
    // agent in any other state has no path to drop.
    static void ClearPath(engine::NavMeshAgent* agent);
    static float DistanceSquared(const glm::vec3& a, const glm::vec3& b);
};
