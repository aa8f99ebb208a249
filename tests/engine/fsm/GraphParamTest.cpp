/*
 * Runs small graphs on a GraphOwner and checks how blackboard variables reach the parameters of
 * their actions. The probes in the graph "bound" note in the Journal what they read at each start,
 * so a test sets a variable, steps the world until the next start and compares the newest entry.
 * The state "Watch" holds two probes in sequence and starts over when both are done, which is why
 * the step counts matter. The last test works on the blackboard alone and checks its type
 * conversion.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fsm/Blackboard.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/fsm/GraphSystem.h"
#include "tests/engine/fsm/FsmProbes.h"

#include <gtest/gtest.h>

namespace {

using fsmtest::Journal;
using fsmtest::OwnerRunning;
using testsupport::TestWorld;

// Trace: the first probe starts with a delay of 2 and stops in step 2, where the second starts.
// Step 3 stops that one and restarts the first with "second" and a delay of 1, so step 4 already
// stops it. The label list counts both probes, hence index 2 for the restart.
TEST(GraphParams, ABoundVariableIsReadWhenTheActionStarts) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Watcher", "bound");
    ASSERT_EQ(journal.labels.size(), 1U);
    EXPECT_EQ(journal.labels[0], "first") << "the declared default";

    // Changing the variable while the action runs does not reach it; the next start reads the new value.
    owner.blackboard().Set("label", std::string("second"));
    owner.blackboard().Set("delay", 1);
    tw.Step(2); // the first probe waits its two updates, the second probe its one
    EXPECT_EQ(journal.hooks, (std::vector<std::string>{"first.start", "first.stop", "spot.start"}));
    tw.Step(1); // the state finishes and starts over
    ASSERT_EQ(journal.labels.size(), 3U);
    EXPECT_EQ(journal.labels[2], "second");
    tw.Step(1);
    EXPECT_EQ(journal.hooks, (std::vector<std::string>{"first.start", "first.stop", "spot.start", "spot.stop",
                                                       "second.start", "second.stop", "spot.start"}))
        << "the new delay of one update was read too";
}

// The owner is built by hand because the variable must be set before SetGraph and StartGraph.
// Bringing in the graph's declared default "first" must not overwrite it.
TEST(GraphParams, VariablesSetBeforeTheStartKeepTheirValues) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::SceneObject& object = tw->CreateObject("Watcher");
    auto& owner = *object.AddComponent<engine::GraphOwner>();
    owner.blackboard().Set("label", std::string("early"));
    owner.SetGraph("bound");
    owner.StartGraph();
    ASSERT_EQ(journal.labels.size(), 1U);
    EXPECT_EQ(journal.labels[0], "early");
}

TEST(GraphParams, ATextNamesTheObjectAnObjectParameterWants) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::SceneObject& spawn = tw->CreateObject("Spawn");
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Watcher", "bound");
    tw.Step(2);
    ASSERT_EQ(journal.objects.size(), 1U);
    EXPECT_EQ(journal.objects[0], nullptr) << "an empty text names nothing";
    owner.blackboard().Set("where", std::string("Spawn"));
    // One update for the second probe, then two for the first, brings the second probe to its next
    // start: 1 + 2 = 3.
    tw.Step(3); // once round the state
    ASSERT_EQ(journal.objects.size(), 2U);
    EXPECT_EQ(journal.objects[1], &spawn);
}

TEST(GraphParams, CustomConvertersTurnObjectsIntoPositions) {
    engine::LogCapture log;
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::SceneObject& spot = tw->CreateObject("Spot");
    spot.transform().SetPosition({1.0F, 2.0F, 3.0F});
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Watcher", "bound");
    owner.blackboard().SetObject("spot", &spot);
    tw.Step(2);
    ASSERT_EQ(journal.spots.size(), 1U);
    EXPECT_EQ(journal.spots[0], glm::vec3(0.0F)) << "no converter yet: the parameter keeps its constant";
    EXPECT_EQ(log.Count("graph 'bound' on 'Watcher', state 'Watch', action Probe, parameter 'spot': variable "
                        "'spot' (SceneObject) does not convert to vector3."),
              1U);

    // The factory is asked with a pair of types, and an empty result means that it does not handle
    // that pair.
    tw->GetSystem<engine::GraphSystem>()->converters().Add(
        [](const engine::ValueType& from, const engine::ValueType& to) -> engine::TypeConverters::Converter {
            if (from.kind != engine::VariableKind::SceneObject || to.kind != engine::VariableKind::Vector3) {
                return {};
            }
            // The value carries an object id, not a pointer, so it is resolved at each conversion.
            // An id that resolves to nothing, or to something other than a SceneObject, gives the
            // zero vector instead of a null access.
            return [](const engine::Value& value) -> engine::Value {
                const auto id = engine::ValueAs<engine::ObjectId>(value);
                auto* object = id ? dynamic_cast<engine::SceneObject*>(engine::ResolveObject(*id)) : nullptr;
                return object ? object->transform().position() : glm::vec3(0.0F);
            };
        });
    tw.Step(3);
    ASSERT_EQ(journal.spots.size(), 2U);
    EXPECT_EQ(journal.spots[1], glm::vec3(1.0F, 2.0F, 3.0F));
}

TEST(GraphParams, TheBlackboardConvertsWhatItIsGivenToTheDeclaredType) {
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Caller", "calls");
    engine::Blackboard& blackboard = owner.blackboard();
    engine::SceneObject& other = tw->CreateObject("Other");
    auto& pinger = *other.AddComponent<fsmtest::Pinger>();

    EXPECT_TRUE(blackboard.Set("amount", 4)) << "an int fits a float";
    EXPECT_EQ(blackboard.Get<float>("amount"), 4.0F);
    EXPECT_TRUE(blackboard.SetObject("partner", &other)) << "an object stands for its component";
    EXPECT_EQ(blackboard.GetObject("partner"), &pinger);
    {
        engine::LogCapture log;
        EXPECT_FALSE(blackboard.Set("amount", std::string("lots")));
        EXPECT_TRUE(log.Contains("Blackboard: variable 'amount' holds float; string does not fit."));
        // "Plain" has no Pinger component, so there is nothing that could stand for it in
        // "partner".
        EXPECT_FALSE(blackboard.SetObject("partner", &tw->CreateObject("Plain")));
    }
    EXPECT_EQ(blackboard.Get<float>("amount"), 4.0F) << "a refused value changes nothing";
    // The new variable takes its type from the value it is first given.
    EXPECT_TRUE(blackboard.Set("brandNew", glm::vec3(1.0F))) << "code may add variables";
    EXPECT_EQ(blackboard.Find("brandNew")->type.kind, engine::VariableKind::Vector3);
}

} // namespace
