/*
 * Shared steps for the agent tests: pick the terminal fixture, load its hall or the visitor graph,
 * place a walker, start a graph on it and step until the graph reaches a wanted state.
 */
#include "tests/terminal/agents/AgentTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/fsm/GraphSystem.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

namespace agenttest {

testsupport::TestWorldOptions AgentWorld(std::uint64_t seed) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "terminal";
    options.seed = seed;
    return options;
}

void LoadPlainHall(testsupport::TestWorld& tw) {
    // A fatal assertion returns only from this helper; the calling test carries on.
    ASSERT_TRUE(tw.LoadScene("PlainHall"));
}

void LoadVisitorGraph(testsupport::TestWorld& tw) {
    ASSERT_NE(
        tw->GetSystem<engine::GraphSystem>()->LoadFile(testsupport::ContentDir() / "graphs" / "visitor.json"),
        nullptr);
}

engine::NavMeshAgent& MakeWalker(engine::World& world, const glm::vec3& position, const std::string& name) {
    engine::SceneObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<engine::Animator>();
    auto* agent = object.AddComponent<engine::NavMeshAgent>();
    agent->SetRadius(0.3F);
    agent->SetAcceleration(30.0F);
    agent->SetAngularSpeed(720.0F);
    return *agent;
}

engine::GraphOwner& RunGraph(engine::SceneObject& object, const std::string& graph,
                             const std::function<void(engine::Blackboard&)>& prepare) {
    auto& owner = *object.AddComponent<engine::GraphOwner>();
    // Fatal assertions need a void function, so this one, which returns a reference, uses the kind
    // that continues.
    EXPECT_TRUE(owner.SetGraph(graph)) << graph;
    if (prepare) {
        // Runs after the graph is set and before it starts, so the first state already finds its
        // variables.
        prepare(owner.blackboard());
    }
    EXPECT_TRUE(owner.StartGraph()) << graph;
    return owner;
}

std::string StepUntilState(testsupport::TestWorld& tw, const engine::GraphOwner& owner,
                           const std::string& first, const std::string& second, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Looking before stepping means that a state already reached costs no frame.
        const std::string state(owner.currentStateName());
        if (state == first || state == second) {
            return state;
        }
        tw.Step();
    }
    // The budget may have run out in some third state, so callers must compare the result.
    return std::string(owner.currentStateName());
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    // Height is left out: (0, 5, 0) and (3, 1, 4) are 5 apart.
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace agenttest
