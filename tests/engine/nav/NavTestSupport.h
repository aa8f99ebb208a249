#pragma once

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "tests/support/TestWorld.h"

#include <glm/vec3.hpp>
#include <string>

namespace navtest {

engine::NavSystem& Nav(testsupport::TestWorld& tw);

// A flat walkable plane of size.x by size.z centred at position.
engine::SceneObject& MakeFloor(engine::World& world, const glm::vec3& position, const glm::vec3& size,
                               const std::string& area = "Walkable");
// A solid box standing on y = 0 (its base centred at position).
engine::SceneObject& MakeObstacle(engine::World& world, const glm::vec3& position, const glm::vec3& size);
engine::NavMeshAgent& MakeAgent(engine::World& world, const glm::vec3& position, float speed = 3.5F);

// Steps frames until the agent has its path and is within reach of its destination, or the frame
// budget runs out; the frames it took, or -1.
int WalkUntilArrived(testsupport::TestWorld& tw, const engine::NavMeshAgent& agent, float reach,
                     int maxFrames);

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b);

} // namespace navtest
