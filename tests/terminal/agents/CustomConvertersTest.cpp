/*
 * Tests the converter that lets a graph variable holding a scene object serve as a position. They
 * follow it from its registration at the first scene load, through the values it yields for good
 * and bad input, to a graph that runs without it. The converters belong to the graph system of
 * each world, so every test starts with none.
 */
#include "engine/core/Log.h"
#include "engine/fsm/Blackboard.h"
#include "engine/fsm/GraphSystem.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "tests/terminal/agents/AgentTestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

const engine::ValueType kSceneObject = engine::ValueType::Of(engine::VariableKind::SceneObject);
const engine::ValueType kVector3 = engine::ValueType::Of(engine::VariableKind::Vector3);

engine::TypeConverters& Converters(TestWorld& tw) {
    return tw->GetSystem<engine::GraphSystem>()->converters();
}

TEST(CustomConverters, AreAddedOnceRightAfterTheFirstSceneLoad) {
    TestWorld tw(agenttest::AgentWorld());
    EXPECT_FALSE(Converters(tw).Find(kSceneObject, kVector3)) << "nothing before a scene has loaded";
    const std::uint32_t before = Converters(tw).version();

    agenttest::LoadPlainHall(tw);
    EXPECT_TRUE(Converters(tw).Find(kSceneObject, kVector3));
    const std::uint32_t after = Converters(tw).version();
    // The version serves as a count of changes: a rise of exactly one shows that a single provider
    // was added, and no rise after the second load shows that nothing was added again.
    EXPECT_EQ(after, before + 1) << "one provider";

    agenttest::LoadPlainHall(tw);
    EXPECT_EQ(Converters(tw).version(), after) << "once per run, not once per scene";
}

TEST(CustomConverters, TurnASceneObjectIntoItsWorldPositionAndNothingElseIntoAnything) {
    TestWorld tw(agenttest::AgentWorld());
    agenttest::LoadPlainHall(tw);
    engine::SceneObject& parent = tw->CreateObject("Stand");
    parent.transform().SetPosition({10, 0, 0});
    engine::SceneObject& child = tw->CreateObject("Spot");
    child.transform().SetParent(&parent.transform(), false);
    // Local (1, 2, 3) under a parent at (10, 0, 0) makes (11, 2, 3) in the world, so a converter
    // returning the local position would fail.
    child.transform().SetLocalPosition({1, 2, 3});

    const auto toPosition = Converters(tw).Find(kSceneObject, kVector3);
    ASSERT_TRUE(toPosition);
    EXPECT_EQ(toPosition(engine::Value(child.Id())), engine::Value(glm::vec3(11, 2, 3)))
        << "world, not local";
    EXPECT_EQ(toPosition(engine::Value(2.5F)), engine::Value(glm::vec3(0.0F))) << "not an object";
    EXPECT_EQ(toPosition(engine::Value(engine::ObjectId{})), engine::Value(glm::vec3(0.0F))) << "no object";

    // The id is copied first because the reference must not be used once the object is destroyed.
    const engine::ObjectId gone = child.Id();
    tw->Destroy(child);
    tw.Step();
    EXPECT_EQ(toPosition(engine::Value(gone)), engine::Value(glm::vec3(0.0F))) << "a destroyed object";

    const struct {
        engine::VariableKind from;
        engine::VariableKind to;
    } others[] = {{engine::VariableKind::Vector3, engine::VariableKind::SceneObject},
                  {engine::VariableKind::SceneObject, engine::VariableKind::Vector2},
                  {engine::VariableKind::Float, engine::VariableKind::Vector3},
                  {engine::VariableKind::SceneObject, engine::VariableKind::Float}};
    for (const auto& pair : others) {
        EXPECT_FALSE(Converters(tw).Find(engine::ValueType::Of(pair.from), engine::ValueType::Of(pair.to)))
            << engine::ValueType::Of(pair.from).Name() << " to " << engine::ValueType::Of(pair.to).Name();
    }
}

TEST(CustomConverters, WithoutAnySceneLoadAGraphCannotUseAnObjectAsAPosition) {
    // Capturing starts before the world exists, so messages from its setup are caught too.
    engine::LogCapture log;
    TestWorld tw(agenttest::AgentWorld());
    engine::SceneObject& floor = tw->CreateObject("Floor");
    // Loading a scene would add the converter, so the floor and its navigation mesh are built by
    // hand.
    floor.AddComponent<engine::NavMeshSurface>()->size = {20, 0, 20};
    ASSERT_TRUE(tw->GetSystem<engine::NavSystem>()->Rebuild());
    engine::NavMeshAgent& walker = agenttest::MakeWalker(tw.world(), {-6, 0, 6});
    engine::SceneObject& spot = tw->CreateObject("Spot");
    spot.transform().SetPosition({6, 0, 6});
    agenttest::RunGraph(walker.sceneObject(), "walk-vector",
                        [&spot](engine::Blackboard& b) { b.SetObject("spot", &spot); });
    EXPECT_TRUE(log.Contains("variable 'spot' (SceneObject) does not convert to vector3."));
    // The walker starts at x = -6 and the spot lies at x = 6, so 0 can come from neither of them.
    EXPECT_NEAR(walker.destination().x, 0.0F, 1e-3F) << "the parameter kept its constant, the origin";
}

} // namespace
