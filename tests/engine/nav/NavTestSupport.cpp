/*
 * Builds small navigation scenes in code and steps them until an agent arrives. The Make functions
 * create a named object, place it and then add and fill in its component; the references they
 * return point at things created in the given world.
 */
#include "tests/engine/nav/NavTestSupport.h"

#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

#include <glm/geometric.hpp>

namespace navtest {

engine::NavSystem& Nav(testsupport::TestWorld& tw) {
    return *tw->GetSystem<engine::NavSystem>();
}

engine::SceneObject& MakeFloor(engine::World& world, const glm::vec3& position, const glm::vec3& size,
                               const std::string& area) {
    engine::SceneObject& object = world.CreateObject("Floor");
    object.transform().SetPosition(position);
    auto* surface = object.AddComponent<engine::NavMeshSurface>();
    surface->size = size;
    surface->area = area;
    return object;
}

engine::SceneObject& MakeObstacle(engine::World& world, const glm::vec3& position, const glm::vec3& size) {
    engine::SceneObject& object = world.CreateObject("Obstacle");
    object.transform().SetPosition(position);
    auto* obstacle = object.AddComponent<engine::NavMeshObstacle>();
    obstacle->size = size;
    // The box is centred on its own middle, so it is lifted by half its height: a size.y of 2
    // gives a centre at 1 and a box from 0 to 2.
    obstacle->center = {0.0F, size.y * 0.5F, 0.0F};
    return object;
}

engine::NavMeshAgent& MakeAgent(engine::World& world, const glm::vec3& position, float speed) {
    engine::SceneObject& object = world.CreateObject("Agent");
    object.transform().SetPosition(position);
    auto* agent = object.AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(speed);
    return *agent;
}

int WalkUntilArrived(testsupport::TestWorld& tw, const engine::NavMeshAgent& agent, float reach,
                     int maxFrames) {
    // Counting starts at 1 because a frame is stepped before the first check, so 0 is never
    // returned.
    for (int frame = 1; frame <= maxFrames; ++frame) {
        tw.Step();
        // The distance is looked at only once a path is there, so an agent still waiting for its
        // path cannot pass for one that has arrived.
        if (!agent.pathPending() && agent.hasPath() && agent.remainingDistance() <= reach) {
            return frame;
        }
    }
    return -1;
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    // Height is dropped by using x and z alone: (0, 2, 0) and (3, 0, 4) are 5 apart.
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

} // namespace navtest
