#pragma once

#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <glm/vec3.hpp>
#include <string>

namespace agenttest {

// The terminal fixture: its scenes and the test graphs of tests/fixtures/terminal/graphs.
testsupport::TestWorldOptions AgentWorld(std::uint64_t seed = 1);
// Loads the plain hall: a 30 x 20 floor with a counter 2 wide and 8 deep at the origin.
void LoadPlainHall(testsupport::TestWorld& tw);
// Adds the game's visitor graph to the world, as the game's content folder holds it.
void LoadVisitorGraph(testsupport::TestWorld& tw);

// A walker standing at position with a navigation agent (and an animator), not yet running a graph.
engine::NavMeshAgent& MakeWalker(engine::World& world, const glm::vec3& position,
                                 const std::string& name = "Walker");
// Sets the graph's variables through prepare, then starts the graph on the object.
engine::GraphOwner& RunGraph(engine::SceneObject& object, const std::string& graph,
                             const std::function<void(engine::Blackboard&)>& prepare = {});

// Steps until the owner's graph is in one of the two states or the frame budget runs out.
std::string StepUntilState(testsupport::TestWorld& tw, const engine::GraphOwner& owner,
                           const std::string& first, const std::string& second, int maxFrames);

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b);

} // namespace agenttest
