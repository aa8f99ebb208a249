/*
 * Checks that graph files and documents are validated when they are loaded, and that graph owners
 * start, pause and resume as expected. The fixture world loads its good graphs while it is built;
 * the tests then feed the graph system broken folders, malformed documents and a duplicate name. A
 * refused graph is left out of the system, and the log says where the mistake is. The last tests
 * turn to owners, both in a loaded scene and on an object without a graph.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/fsm/GraphSystem.h"
#include "tests/engine/fsm/FsmProbes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using fsmtest::Journal;
using testsupport::TestWorld;

// Finds the object by its path in the active scene, so the scene must have been loaded first. The
// owner belongs to the world and is gone when the scene is unloaded.
engine::GraphOwner& OwnerOf(engine::World& world, std::string_view path) {
    engine::SceneObject* object = world.scenes().activeScene().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<engine::GraphOwner>();
}

TEST(GraphLoading, TheFixtureGraphsLoadCleanly) {
    // The capture has to exist before the world, since the graphs are loaded in the world's
    // constructor.
    engine::LogCapture log;
    TestWorld tw(fsmtest::FsmWorld());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    const auto* graphs = tw->GetSystem<engine::GraphSystem>();
    for (const char* name : {"switching", "results", "bound", "calls", "waiting", "messenger", "looping"}) {
        EXPECT_NE(graphs->Find(name), nullptr) << name;
    }
    const engine::Graph& switching = *graphs->Find("switching");
    EXPECT_EQ(switching.states().size(), 3U);
    // startState is an index into the list of states, not a name.
    EXPECT_EQ(switching.states()[switching.startState()].name, "Idle");
}

TEST(GraphLoading, ABrokenGraphReportsFileStateAndField) {
    engine::LogCapture log;
    TestWorld tw(fsmtest::FsmWorld());
    auto& graphs = *tw->GetSystem<engine::GraphSystem>();
    // The world does not load this folder by itself, or the clean load tested above would report
    // errors. The result of 3 matches the three broken files named at the end of this test.
    EXPECT_EQ(graphs.LoadFolder(testsupport::FixturesDir() / "fsm" / "broken"), 3);
    // One file yields many messages, so loading must go on after the first mistake. Numbers in
    // brackets are positions in a list, counted from 0: actions[0] is the first action of the
    // state. The two strings about "sometimes" are joined into one entry.
    const char* expected[] = {
        "many-errors.json: variable 'speed', field 'type': unknown type \"flot\"",
        "many-errors.json: variable 'count', field 'value': \"three\" does not fit int",
        "many-errors.json: field 'start': no state named \"Nowhere\"",
        "many-errors.json: state 'Walk', field 'actions[0].seconds': expected a number, got \"soon\"",
        "many-errors.json: state 'Walk', field 'actions[1].type': unknown action type 'Teleport'",
        "many-errors.json: state 'Walk', field 'actions[2].label': the graph declares no variable 'missing'",
        "many-errors.json: state 'Walk', field 'actions[3].operation': 'Fly' is not an operation of Pinger",
        "many-errors.json: state 'Walk', field 'actions[4].second': unknown field of Wait",
        "many-errors.json: state 'Walk', field 'actions[5].object': a graph holds no scene references",
        "many-errors.json: state 'Walk', field 'transitions[0].to': no state named \"Run\"",
        "many-errors.json: state 'Walk', field 'transitions[1].on': expected \"success\", \"failure\" or "
        "\"finish\", got \"sometimes\"",
        "many-errors.json: state 'Walk', field 'name': two states have this name",
        "many-errors.json: any state, field 'anyState[0].on': transitions of any state are on events only",
        "syntax.json: bad JSON",
        "stateless.json: field 'states': a graph needs a list of states",
    };
    for (const char* message : expected) {
        EXPECT_TRUE(log.Contains(message)) << message;
    }
    // Together with the loop above, this rules out extra errors: 15 messages are expected, 13 for
    // many-errors.json and one for each of the other two.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), std::size(expected));
    for (const char* name : {"many-errors", "syntax", "stateless"}) {
        // One mistake is enough to keep the whole graph out; nothing is registered in part.
        EXPECT_EQ(graphs.Find(name), nullptr) << name << " is left out";
    }
}

TEST(GraphLoading, OddDocumentsAreErrorsNotCrashes) {
    // A document that is valid JSON but wrong as a graph, and a piece of the message it must
    // cause. The piece is matched anywhere in a message, so some entries give just the telling
    // part.
    struct Case {
        const char* document;
        const char* error;
    };
    // The cases run from the outer shape inwards. A bound parameter must be an object with "var"
    // alone and a string in it, so both a number and an additional key are refused. A transition
    // needs exactly one of "event" and "on", so having neither and having both are errors. Its
    // "value" and "sender" name declared variables, and the sender's must hold an object.
    const Case cases[] = {
        {R"([1, 2])", "odd: a graph is one object"},
        {R"({"states": {}})", "odd: field 'states': a graph needs a list of states"},
        {R"({"states": [7]})", "odd: field 'states[0]': a state needs a \"name\""},
        {R"({"states": [{"name": "A", "actions": {}}]})", "odd: state 'A', field 'actions': expected a list"},
        {R"({"states": [{"name": "A", "actions": [{"type": 5}]}]})",
         "field 'actions[0]': an action needs a \"type\""},
        {R"({"states": [{"name": "A", "actions": [{"type": "Wait", "seconds": {"var": 3}}]}]})",
         "field 'actions[0].seconds': a bound parameter is {\"var\": \"name of a variable\"}"},
        {R"({"states": [{"name": "A", "actions": [{"type": "Wait", "seconds": {"var": "s", "x": 1}}]}]})",
         "field 'actions[0].seconds': a bound parameter is"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
         "field 'transitions[0]': a transition has either an \"event\" or an \"on\" result"},
        {R"({"states": [{"name": "A", "transitions": [{"event": "E", "on": "success", "to": "A"}]}]})",
         "a transition has either"},
        {R"({"states": [{"name": "A", "transitions": [{"event": "E", "to": "A", "value": "nope"}]}]})",
         "field 'transitions[0].value': the graph declares no variable \"nope\""},
        {R"({"states": [{"name": "A", "transitions": [{"on": "success", "to": "A", "sender": "x"}]}]})",
         "field 'transitions[0].sender': only event transitions carry a value and a sender"},
        {R"({"variables": [{"name": "n", "type": "int"}], "states": [{"name": "A", "transitions": [{"event": "E", "to": "A", "sender": "n"}]}]})",
         "variable 'n' holds int, not an object"},
        {R"({"variables": [{"name": "v", "type": "float", "value": {"a": 1}}], "states": [{"name": "A"}]})",
         "odd: variable 'v', field 'value': expected a constant argument"},
        {R"({"variables": [{"name": "o", "type": "SceneObject", "value": "Spawn"}], "states": [{"name": "A"}]})",
         "(object variables start empty)"},
        {R"({"variables": [{"type": "int"}], "states": [{"name": "A"}]})",
         "odd: field 'variables[0]': a variable needs a \"name\""},
        {R"({"states": [{"name": "A"}], "extra": true})", "odd: field 'extra': unknown field"},
        {R"({"states": [{"name": "A", "actions": [{"type": "CallOperation", "component": "Nobody", "operation": "X"}]}]})",
         "field 'actions[0].component': unknown component type 'Nobody'"},
        {R"({"states": [{"name": "A", "actions": [{"type": "SetVariable", "variable": "gone", "value": 1}]}]})",
         "field 'actions[0].variable': the graph declares no variable 'gone'"},
        {R"({"states": [{"name": "A", "actions": [{"type": "SendEvent"}]}]})",
         "field 'actions[0].event': names the event to send"},
    };
    for (const Case& c : cases) {
        // A new log and world per case, so a message from an earlier document cannot satisfy a
        // later check.
        engine::LogCapture log;
        TestWorld tw(fsmtest::FsmWorld());
        auto& graphs = *tw->GetSystem<engine::GraphSystem>();
        // The first argument is the graph's name and the last one opens the messages, which is why
        // they begin with "odd:". Null means that the graph was refused.
        EXPECT_EQ(graphs.Add("odd", nlohmann::json::parse(c.document), "odd"), nullptr) << c.document;
        EXPECT_TRUE(log.Contains(c.error)) << c.document << "\nexpected: " << c.error;
    }
}

TEST(GraphLoading, AGraphNameTakenByAnotherAssetIsRefused) {
    engine::LogCapture log;
    TestWorld tw(fsmtest::FsmWorld());
    auto& graphs = *tw->GetSystem<engine::GraphSystem>();
    const auto document = nlohmann::json::parse(R"({ "states": [ { "name": "Only" } ] })");
    // Without a third argument the message opens with the graph's name, as in "graph 'switching'".
    EXPECT_EQ(graphs.Add("switching", document), nullptr);
    EXPECT_TRUE(log.Contains("graph 'switching': the name 'switching' is taken by another asset"));
    // The new document has one state, so finding 3 shows that the loaded graph was not replaced.
    EXPECT_EQ(graphs.Find("switching")->states().size(), 3U) << "the first one stays";
    // The same document is accepted under a free name, so the refusal above was about the name
    // alone.
    EXPECT_NE(graphs.Add("fresh", document), nullptr);
}

TEST(GraphLoading, OwnersInASceneStartOnEnableOrWhenAsked) {
    // Comes before the world, so it is still there when the world is torn down and running probes
    // may note a last hook.
    Journal journal;
    engine::LogCapture log;
    TestWorld tw(fsmtest::FsmWorld());
    // Stops the test on failure, because the lookups below need the scene's objects.
    ASSERT_TRUE(tw.LoadScene("Walkers"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    engine::GraphOwner& walker = OwnerOf(tw.world(), "Walker");
    EXPECT_TRUE(walker.isRunning());
    EXPECT_EQ(walker.currentStateName(), "Idle");

    engine::GraphOwner& sleeper = OwnerOf(tw.world(), "Sleeper");
    // This owner is enabled in the scene but does not start by itself; it runs once StartGraph is
    // called.
    EXPECT_FALSE(sleeper.isRunning());
    EXPECT_TRUE(sleeper.StartGraph());
    EXPECT_EQ(sleeper.currentStateName(), "Waiting");

    engine::GraphOwner& pauser = OwnerOf(tw.world(), "Pauser");
    // Moves the graph on first, so that a resumed graph can be told from one that began again.
    pauser.SendEvent("Go");
    // Deactivating the object pauses its graph and keeps the current state, and activating it
    // again carries on from there.
    pauser.sceneObject().SetActive(false);
    EXPECT_TRUE(pauser.isPaused());
    pauser.sceneObject().SetActive(true);
    EXPECT_TRUE(pauser.isRunning());
    EXPECT_EQ(pauser.currentStateName(), "Walking") << "resumed, not restarted";
}

TEST(GraphLoading, AnOwnerWithoutAGraphDoesNotStart) {
    engine::LogCapture log;
    TestWorld tw(fsmtest::FsmWorld());
    auto& owner = *tw->CreateObject("Empty").AddComponent<engine::GraphOwner>();
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U) << "enabling without a graph is quiet";
    // Enabling without a graph passes silently, but an explicit start returns false and logs a
    // message.
    EXPECT_FALSE(owner.StartGraph());
    EXPECT_TRUE(log.Contains("GraphOwner on 'Empty' has no graph to start."));
    // An unknown name is refused with false, and an event sent to an owner that runs nothing is
    // reported as not taken.
    EXPECT_FALSE(owner.SetGraph("nonesuch"));
    EXPECT_FALSE(owner.SendEvent("Go"));
}

} // namespace
