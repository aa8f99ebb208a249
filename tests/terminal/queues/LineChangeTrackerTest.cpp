/*
 * Checks that a LineChangeTracker turns the updates of a Line into one true or false signal per
 * change, telling whether customers remain. The tracker sits on its own object, subscribes to the
 * line during its first frame, and passes its signals to a SignalProbe that records them. A test
 * therefore steps the world once between building the tracked line and changing the queue, or the
 * change goes unheard.
 */
#include "terminal/queues/LineChangeTracker.h"
#include "engine/core/World.h"
#include "terminal/queues/Line.h"
#include "tests/support/TestWorld.h"
#include "tests/terminal/queues/QueueWalker.h"

#include <gtest/gtest.h>

namespace {

using queuetest::QueueJournal;
using queuetest::QueueWalker;
using queuetest::WithQueueTestTypes;
using testsupport::TestWorld;

class SignalProbe : public engine::Component {
public:
    std::vector<bool> signals;
    void Receive(bool anybody) { signals.push_back(anybody); }
};

struct Tracked {
    Line* line = nullptr;
    LineChangeTracker* tracker = nullptr;
    SignalProbe* probe = nullptr;
};

// The points become children before the Line is added, because a line collects its points at that
// moment. The tracker gets its line before a frame runs, since it starts listening in the first
// one.
Tracked MakeTrackedLine(TestWorld& tw) {
    Tracked tracked;
    engine::SceneObject& queue = tw->CreateObject("Queue");
    for (int i = 0; i < 3; ++i) {
        tw->CreateObject("Point").transform().SetParent(&queue.transform());
    }
    tracked.line = queue.AddComponent<Line>();
    engine::SceneObject& sign = tw->CreateObject("OccupiedSign");
    tracked.tracker = sign.AddComponent<LineChangeTracker>();
    tracked.tracker->line = tracked.line;
    tracked.probe = sign.AddComponent<SignalProbe>();
    tracked.tracker->OnLineChanged.Add<&SignalProbe::Receive>(*tracked.probe);
    return tracked;
}

engine::SceneObject& Customer(TestWorld& tw, QueueJournal& journal, const std::string& name) {
    engine::SceneObject& object = tw->CreateObject(name);
    // The walker keeps the journal's address, so tests declare the journal before the world and it
    // is destroyed after it.
    object.AddComponent<QueueWalker>()->journal = &journal;
    return object;
}

TEST(LineChangeTracker, ReportsWhetherAnybodyIsQueuing) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Tracked tracked = MakeTrackedLine(tw);
    tw.Step();
    engine::SceneObject& first = Customer(tw, journal, "C0");
    engine::SceneObject& second = Customer(tw, journal, "C1");
    tracked.line->AddCustomer(first);
    tracked.line->AddCustomer(second);
    EXPECT_EQ(tracked.probe->signals, (std::vector<bool>{true, true}));
    // C1 remains, so the signal is true; advancing then drops C1 and gives the first false.
    tracked.line->RemoveCustomer(first);
    EXPECT_EQ(tracked.probe->signals.back(), true) << "one is still queuing";
    tracked.line->AdvanceLine();
    EXPECT_EQ(tracked.probe->signals, (std::vector<bool>{true, true, true, false}));
    tracked.line->AddCustomer(first);
    tracked.line->RemoveCustomer(first);
    EXPECT_EQ(tracked.probe->signals, (std::vector<bool>{true, true, true, false, true, false}));
}

TEST(LineChangeTracker, ListensFromItsFirstFrame) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Tracked tracked = MakeTrackedLine(tw);
    tracked.line->AddCustomer(Customer(tw, journal, "Early"));
    EXPECT_TRUE(tracked.probe->signals.empty());
    tw.Step();
    tracked.line->AddCustomer(Customer(tw, journal, "Later"));
    // The single entry belongs to Later; Early's arrival is not reported afterwards.
    EXPECT_EQ(tracked.probe->signals, (std::vector<bool>{true}));
}

TEST(LineChangeTracker, ATrackerWithoutALineStaysSilent) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Tracked tracked = MakeTrackedLine(tw);
    // Cleared before the first frame, so the tracker has no line to subscribe to when it starts.
    tracked.tracker->line = nullptr;
    tw.Step();
    tracked.line->AddCustomer(Customer(tw, journal, "C0"));
    EXPECT_TRUE(tracked.probe->signals.empty());
}

TEST(LineChangeTracker, ADestroyedTrackerIsDropped) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Tracked tracked = MakeTrackedLine(tw);
    tw.Step();
    tw->Destroy(tracked.tracker->sceneObject());
    tw.Step();
    tracked.line->AddCustomer(Customer(tw, journal, "C0"));
    EXPECT_EQ(tracked.line->OnLineUpdated.ListenerCount(), 0U);
}

} // namespace
