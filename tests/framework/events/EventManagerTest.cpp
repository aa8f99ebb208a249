/*
 * Exercises an event bus reached through static functions, where the event's name and the
 * payload's type together choose the listeners that run. The tests attach components to a
 * TestWorld, bind their methods to names, trigger events and then read the counters. The bus is
 * itself a component in the world: one already placed in a scene is used, otherwise the first
 * start or trigger creates one in the persistent scene. Later tests cover listeners that are
 * destroyed, registered twice, or that register new names in the middle of an event.
 */
#include "framework/events/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// Keeps a separate counter for each payload kind, so a call that comes through the wrong registry
// moves the wrong counter. It shares its name with engine::Listener, which is why that template is
// written with its namespace throughout.
class Listener : public engine::Component {
public:
    int plain = 0;
    int floats = 0;
    int ints = 0;
    float lastFloat = 0.0F;
    std::string lastText;

    void OnPlain() { ++plain; }
    void OnFloat(float value) {
        ++floats;
        lastFloat = value;
    }
    void OnInt(int) { ++ints; }
    void OnText(const std::string& text) { lastText = text; }
};

// Each call makes a new object, so a test can destroy one listener without touching another.
Listener& MakeListener(TestWorld& tw) {
    return *tw->CreateObject("Listener").AddComponent<Listener>();
}

TEST(EventManager, FirstTriggerCreatesTheBusOnceAndCallsNobody) {
    // Declared before the world, so the capture is in place while the world is built and outlives
    // it.
    engine::LogCapture log;
    TestWorld tw;
    EventManager::TriggerEvent("OnMoneyChanged", 3.0F);
    EventManager::TriggerEvent("OnMoneyChanged", 4.0F);
    EXPECT_EQ(log.Count("Created new EventManager."), 1U);
    engine::SceneObject* bus = tw->Find("EventManager");
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(&bus->scene(), &tw->scenes().persistentScene()) << "a created bus survives scene loads";
    EXPECT_TRUE(EventManager::instance()->eventFloatDictionary->empty()) << "raising creates no entry";
}

TEST(EventManager, PayloadKindsAreSeparateRegistries) {
    TestWorld tw;
    Listener& listener = MakeListener(tw);
    EventManager::StartListening("OnGemChanged", engine::Bind<&Listener::OnFloat>(listener));
    EventManager::StartListening("OnGemChanged", engine::Bind<&Listener::OnPlain>(listener));
    // The literal 5 is an int and goes to the int registry, where nobody listens; 5.0F below
    // reaches the float listener. Nothing is converted between kinds, so the argument's type at
    // the call site decides who hears the event.
    EventManager::TriggerEvent("OnGemChanged", 5);
    EXPECT_EQ(listener.floats, 0);
    EXPECT_EQ(listener.plain, 0);
    EventManager::TriggerEvent("OnGemChanged", 5.0F);
    EXPECT_EQ(listener.floats, 1);
    EXPECT_FLOAT_EQ(listener.lastFloat, 5.0F);
    EventManager::TriggerEvent("OnGemChanged");
    EXPECT_EQ(listener.plain, 1);
    EventManager::TriggerEvent("ongemchanged");
    EXPECT_EQ(listener.plain, 1) << "names compare exactly";
}

TEST(EventManager, TwiceRegisteredRunsTwiceAndAFreshListenerRemovesBoth) {
    TestWorld tw;
    Listener& listener = MakeListener(tw);
    EventManager::StartListening("OnStarChanged", engine::Bind<&Listener::OnFloat>(listener));
    EventManager::StartListening("OnStarChanged", engine::Bind<&Listener::OnFloat>(listener));
    EventManager::TriggerEvent("OnStarChanged", 1.0F);
    EXPECT_EQ(listener.floats, 2);
    // A newly built binding equals the stored ones when object and method match, so the caller
    // need not keep the original. One call removes every equal entry: had only the first gone, the
    // next trigger would raise the count to 3.
    EventManager::StopListening("OnStarChanged", engine::Bind<&Listener::OnFloat>(listener));
    EventManager::TriggerEvent("OnStarChanged", 1.0F);
    EXPECT_EQ(listener.floats, 2);
    // The entry remains with no listeners left in it, so finding a name in the dictionary does not
    // mean that somebody is listening.
    EXPECT_EQ(EventManager::instance()->eventFloatDictionary->count("OnStarChanged"), 1U)
        << "typed events stay in the registry";
}

TEST(EventManager, StopListeningBeforeAnyBusCreatesNothing) {
    engine::LogCapture log;
    TestWorld tw;
    Listener& listener = MakeListener(tw);
    // Starting to listen and triggering both create a missing bus, but stopping must not, as there
    // can be nothing to remove.
    EventManager::StopListening("OnMoneyChanged", engine::Bind<&Listener::OnFloat>(listener));
    EXPECT_EQ(tw->FindObjectOfType<EventManager>(true), nullptr);
    EXPECT_EQ(log.Count("Created new EventManager."), 0U);
}

TEST(EventManager, InitKeepsExistingRegistriesAndTheirListeners) {
    TestWorld tw;
    Listener& listener = MakeListener(tw);
    EventManager::StartListening("OnTutorialFinished", engine::Bind<&Listener::OnText>(listener));
    // The bus has been initialized by this point. A second Init must not replace its dictionaries,
    // or the listener registered above would be lost.
    EventManager::instance()->Init();
    // The payload is built as a std::string so that its type picks the text registry, instead of
    // leaving a char pointer to overload resolution.
    EventManager::TriggerEvent("OnTutorialFinished", std::string("Main"));
    EXPECT_EQ(listener.lastText, "Main");
}

TEST(EventManager, ABusPlacedInTheSceneIsUsedAsFoundAndNotKept) {
    engine::LogCapture log;
    TestWorld tw;
    engine::SceneObject& placed = tw->CreateObject("Bus");
    // The component has to be in the scene before the first call to instance(), which would
    // otherwise create a bus of its own.
    EventManager* bus = placed.AddComponent<EventManager>();
    EXPECT_EQ(EventManager::instance(), bus);
    EXPECT_EQ(&placed.scene(), &tw->scenes().activeScene());
    EXPECT_EQ(log.Count("Created new EventManager."), 0U);
    ASSERT_NE(bus->eventColorDictionary, nullptr) << "a found bus is initialized";
}

TEST(EventManager, ADestroyedListenerIsSkippedInsteadOfCalledIntoFreedMemory) {
    TestWorld tw;
    Listener& listener = MakeListener(tw);
    Listener& survivor = MakeListener(tw);
    EventManager::StartListening("OnMoneyChanged", engine::Bind<&Listener::OnFloat>(listener));
    EventManager::StartListening("OnMoneyChanged", engine::Bind<&Listener::OnFloat>(survivor));
    // StopListening is deliberately not called, so the binding is still registered when its target
    // goes away. Destruction completes at the end of the frame, hence the step before the trigger.
    // The listener reference dangles from then on, and only the survivor may be read.
    tw->Destroy(listener.sceneObject());
    tw.Step();
    EventManager::TriggerEvent("OnMoneyChanged", 8.0F);
    EXPECT_EQ(survivor.floats, 1);
}

TEST(EventManager, EveryPayloadKindCarriesItsValue) {
    TestWorld tw;
    Listener& listener = MakeListener(tw);
    engine::SceneObject& subject = tw->CreateObject("Subject");
    engine::Color seenColour;
    engine::SceneObject* seenObject = nullptr;
    engine::Transform* seenTransform = nullptr;
    std::int64_t seenScore = 0;
    // The lambdas write to the locals above through references, so the events have to be raised
    // while those are in scope.
    EventManager::StartListening(
        "Tint", engine::Listener<engine::Color>::Function([&](engine::Color c) { seenColour = c; }));
    EventManager::StartListening("Picked", engine::Listener<engine::SceneObject&>::Function(
                                               [&](engine::SceneObject& o) { seenObject = &o; }));
    EventManager::StartListening("Moved", engine::Listener<engine::Transform&>::Function(
                                              [&](engine::Transform& t) { seenTransform = &t; }));
    EventManager::StartListening("Scored",
                                 engine::Listener<const engine::LeaderboardRecord&>::Function(
                                     [&](const engine::LeaderboardRecord& r) { seenScore = r.score; }));
    EventManager::StartListening("OnLevelChanged", engine::Bind<&Listener::OnInt>(listener));
    EventManager::TriggerEvent("Tint", engine::Color{0.5F, 0.25F, 0.0F, 1.0F});
    EventManager::TriggerEvent("Picked", subject);
    EventManager::TriggerEvent("Moved", subject.transform());
    EventManager::TriggerEvent("Scored", engine::LeaderboardRecord{"board", "me", 900, 1});
    EventManager::TriggerEvent("OnLevelChanged", 3);
    EXPECT_EQ(seenColour, (engine::Color{0.5F, 0.25F, 0.0F, 1.0F}));
    // Comparing addresses shows that the object and the transform arrive by reference, not as
    // copies.
    EXPECT_EQ(seenObject, &subject);
    EXPECT_EQ(seenTransform, &subject.transform());
    EXPECT_EQ(seenScore, 900);
    EXPECT_EQ(listener.ints, 1);
}

} // namespace

namespace {

// Starts listening to a new name from inside the event that calls it.
class Recruiter : public engine::Component {
public:
    // Not owned, and to be set before the event fires, because OnPlain dereferences it without a
    // check.
    Listener* recruit = nullptr;
    int calls = 0;
    void OnPlain() {
        ++calls;
        // Forty insertions in one call can make a container reallocate or rehash while the bus is
        // still dispatching. Anything the bus held into the old storage would then dangle.
        for (int i = 0; i < 40; ++i) {
            EventManager::StartListening("OnRecruit" + std::to_string(calls * 100 + i),
                                         engine::Bind<&Listener::OnPlain>(*recruit));
        }
    }
};

} // namespace

TEST(EventManager, EachOfManyNamesReachesOnlyItsOwnListeners) {
    TestWorld tw;
    // The names are chosen to be easily confused: "On" is a prefix of all the others,
    // "OnStarChangedX" extends another name, and "OnMoneyChangez" differs from "OnMoneyChanged" in
    // its last letter alone. A lookup that compared only a prefix or a length would reach the
    // wrong listener.
    const std::vector<std::string> names{"OnStarChanged", "OnA", "OnMoneyChanged",        "OnZ",
                                         "OnGemChanged",  "OnB", "OnVehicleCountChanged", "OnM",
                                         "OnAa",          "On",  "OnStarChangedX",        "OnMoneyChangez"};
    std::vector<Listener*> listeners;
    for (const std::string& name : names) {
        listeners.push_back(&MakeListener(tw));
        EventManager::StartListening(name, engine::Bind<&Listener::OnPlain>(*listeners.back()));
    }
    for (std::size_t raised = 0; raised < names.size(); ++raised) {
        EventManager::TriggerEvent(names[raised]);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // After each trigger all listeners are checked, not just the one addressed. Those up
            // to the current name must stand at 1 and the later ones at 0, which catches both
            // stray and repeated calls.
            EXPECT_EQ(listeners[i]->plain, i <= raised ? 1 : 0) << names[raised] << " reached " << names[i];
        }
    }
    EventManager::TriggerEvent("OnC");
    // One letter short of a registered name, so a match on the beginning would show here.
    EventManager::TriggerEvent("OnStarChange");
    for (const Listener* listener : listeners) {
        EXPECT_EQ(listener->plain, 1) << "names that were never listened to reach nobody";
    }
}

TEST(EventManager, AListenerMayListenToNewNamesWhileItsEventRuns) {
    TestWorld tw;
    Listener& recruit = MakeListener(tw);
    auto* recruiter = tw->CreateObject("Recruiter").AddComponent<Recruiter>();
    recruiter->recruit = &recruit;
    // The recruiter is registered ahead of the plain listener on the same event, so the list still
    // has an entry to visit when the new names are added.
    EventManager::StartListening("OnHire", engine::Bind<&Recruiter::OnPlain>(*recruiter));
    EventManager::StartListening("OnHire", engine::Bind<&Listener::OnPlain>(recruit));
    EventManager::TriggerEvent("OnHire");
    EXPECT_EQ(recruiter->calls, 1);
    EXPECT_EQ(recruit.plain, 1) << "the event's other listener still runs";
    // On the first call the names run from 1 * 100 + 0 to 1 * 100 + 39, so this is the last one
    // added. The count rises from 1 to 2 only if that registration outlived the event.
    EventManager::TriggerEvent("OnRecruit139");
    EXPECT_EQ(recruit.plain, 2);
}
