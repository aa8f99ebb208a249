/*
 * Checks how a Line keeps customers in order, tells them their places and fits its points to its
 * capacity. A change to the queue notifies OnLineUpdated listeners at once, while places go out
 * through a run that walks the queue from the head with 0.2 s of real time between customers.
 * QueueWalker customers write the messages they receive into a QueueJournal, which the tests
 * compare with the expected order, place and time. Most timing tests fill the queue directly,
 * start one run and step the world by real seconds. The last tests cover authoring, where points
 * are added, removed and laid out without messages.
 */
#include "terminal/queues/Line.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routines/Messages.h"
#include "engine/routines/RoutineScheduler.h"
#include "framework/layout/Layout3D.h"
#include "tests/support/TestWorld.h"
#include "tests/terminal/queues/QueueWalker.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using queuetest::QueueJournal;
using queuetest::QueueWalker;
using queuetest::WithQueueTestTypes;
using testsupport::TestWorld;
using VelmoraGame::LayoutSystem::Layout3D;
using VelmoraGame::LayoutSystem::Layout3DElement;

constexpr double kFrame = TestWorld::kFrameStep;
constexpr float kSpacing = 1.5F;
// A real-time wait ends on the first frame at or after its end, so each may run a frame long.
constexpr double kTolerance = kFrame * 2.5;
// Lies away from the world origin so that the local and world positions of a point differ. A place
// sent in local coordinates would fail the comparisons.
const glm::vec3 kLineOrigin{10.0F, 0.0F, 4.0F};

// A line whose points run along -Z from its object, authored before the line wakes.
struct Queue {
    engine::SceneObject* object = nullptr;
    Line* line = nullptr;
    // Holds the points made by MakeQueue, head first. UpdateLine adds and removes points without
    // touching this list, so tests that resize the line read linePoints instead.
    std::vector<engine::SceneObject*> points;

    glm::vec3 Point(std::size_t index) const { return points[index]->transform().position(); }
};

// The number of points and the capacity are independent here: setting the capacity creates no
// points until UpdateLine or OnValidate runs. The resizing tests depend on the two being
// different.
Queue MakeQueue(TestWorld& tw, int pointCount, int capacity) {
    Queue queue;
    queue.object = &tw->CreateObject("Queue");
    queue.object->transform().SetPosition(kLineOrigin);
    for (int i = 0; i < pointCount; ++i) {
        engine::SceneObject& point = tw->CreateObject("Line Point " + std::to_string(i));
        point.transform().SetParent(&queue.object->transform(), false);
        // Set after parenting, so it is relative to the queue. Point 2 gets local z -3 and
        // therefore stands at (10, 0, 1) in the world.
        point.transform().SetLocalPosition({0.0F, 0.0F, -kSpacing * static_cast<float>(i)});
        queue.points.push_back(&point);
    }
    // Added once the points are children, because the line collects them when it is added.
    queue.line = queue.object->AddComponent<Line>();
    queue.line->capacity = capacity;
    return queue;
}

// The default position is 26 units from the first point, so a new walker does not count as
// standing at the service point until a test puts it there.
QueueWalker& MakeWalker(TestWorld& tw, QueueJournal& journal, const std::string& name,
                        glm::vec3 position = {0.0F, 0.0F, -20.0F}) {
    engine::SceneObject& object = tw->CreateObject(name);
    object.transform().SetPosition(position);
    auto* walker = object.AddComponent<QueueWalker>();
    walker->journal = &journal;
    return *walker;
}

std::vector<QueueWalker*> MakeWalkers(TestWorld& tw, QueueJournal& journal, int count) {
    std::vector<QueueWalker*> walkers;
    for (int i = 0; i < count; ++i) {
        // Names follow the queue index, so entry i of a run can be compared with "C" plus i.
        walkers.push_back(&MakeWalker(tw, journal, "C" + std::to_string(i)));
    }
    return walkers;
}

// Queues the walkers directly, without the delayed rearrange of AddCustomer.
void Enqueue(Line& line, const std::vector<QueueWalker*>& walkers) {
    // Skips the checks and the OnLineUpdated notification of AddCustomer as well, so update
    // counters stay at 0 and the journal stays empty until the test acts.
    for (QueueWalker* walker : walkers) {
        line.customers.emplace_back(&walker->sceneObject());
    }
}

class UpdateCounter : public engine::Component {
public:
    int updates = 0;
    void Count() { ++updates; }
};

// Counts only updates raised after this call, so it must come before the change under test. The
// counter lives on the line's own object.
UpdateCounter& CountUpdates(Line& line) {
    auto* counter = line.sceneObject().AddComponent<UpdateCounter>();
    line.OnLineUpdated.Add<&UpdateCounter::Count>(*counter);
    return *counter;
}

// Steps whole frames until the real clock has moved on by the given time, so it may overshoot by
// part of a frame. Game time scale has no influence on it, which lets tests pause or slow the
// game. The tiny deduction keeps rounding in the summed frame times from costing an extra frame.
void StepRealSeconds(TestWorld& tw, double seconds) {
    const double end = tw->time().realtimeSinceStartup() + seconds - 1e-9;
    while (tw->time().realtimeSinceStartup() < end) {
        tw.Step();
    }
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
    EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

TEST(Line, CollectsItsChildrenAsPointsAndFindsItsLayout) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Queue");
    auto* layout = object.AddComponent<Layout3D>();
    std::vector<engine::SceneObject*> children;
    for (const char* name : {"Head", "Second", "Third"}) {
        children.push_back(&tw->CreateObject(name));
        children.back()->transform().SetParent(&object.transform());
    }
    // Deactivated before the line is added, so the line meets an inactive child while collecting
    // and must still keep it at index 1.
    children[1]->SetActive(false);
    auto* line = object.AddComponent<Line>();
    ASSERT_EQ(line->linePoints.size(), 3U) << "inactive children are places too";
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(line->linePoints[i].Get(), children[i]);
    }
    EXPECT_EQ(line->layout3D.Get(), layout);
    EXPECT_TRUE(line->customers.empty());

    Queue bare = MakeQueue(tw, 1, 3);
    EXPECT_FALSE(bare.line->layout3D) << "a line without a layout";
}

TEST(Line, AnEmptyLine) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    UpdateCounter& updates = CountUpdates(*queue.line);
    EXPECT_EQ(queue.line->Count(), 0);
    EXPECT_EQ(queue.line->EmptySpots(), 3);
    EXPECT_TRUE(queue.line->HasEmptySpots());
    EXPECT_FALSE(queue.line->HasCustomer());
    // With no argument the answer is the place of the next arrival, the point whose index equals
    // the number of customers.
    EXPECT_EQ(queue.line->GetNextLinePosition(), queue.points[0]);
    // Advancing an empty line has to be harmless: it raises no update and leaves no delayed run
    // behind.
    queue.line->AdvanceLine();
    StepRealSeconds(tw, 1.0);
    EXPECT_EQ(updates.updates, 0);
    EXPECT_EQ(tw->routines().Count(), 0U);
}

TEST(Line, AFullLineHandsOutEveryPlace) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    const auto walkers = MakeWalkers(tw, journal, 3);
    Enqueue(*queue.line, walkers);
    EXPECT_EQ(queue.line->EmptySpots(), 0);
    EXPECT_FALSE(queue.line->HasEmptySpots());
    // The next arrival would need index 3, and the points end at 2. Customers already queuing
    // still get the point of their own index.
    EXPECT_EQ(queue.line->GetNextLinePosition(), nullptr);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_EQ(queue.line->GetNextLinePosition(walkers[i]->sceneObject()), queue.points[i]);
    }
    QueueWalker& stranger = MakeWalker(tw, journal, "Stranger");
    EXPECT_EQ(queue.line->GetNextLinePosition(stranger.sceneObject()), nullptr);
}

TEST(Line, APartlyFilledLineOffersTheNextPlaceToStrangers) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    Enqueue(*queue.line, MakeWalkers(tw, journal, 1));
    QueueWalker& stranger = MakeWalker(tw, journal, "Stranger");
    EXPECT_EQ(queue.line->GetNextLinePosition(), queue.points[1]);
    // Someone not in the queue is treated like the next arrival, and so is a null customer: with
    // one customer queued both get index 1.
    EXPECT_EQ(queue.line->GetNextLinePosition(stranger.sceneObject()), queue.points[1]);
    EXPECT_EQ(queue.line->GetNextLinePosition(nullptr), queue.points[1]);
}

// AddCustomer does not refuse customers beyond the capacity. The count goes to 4 and the empty
// spots to 3 - 4 = -1, so callers have to ask HasEmptySpots first if they want to keep the limit.
TEST(Line, AnOverfullLineQueuesTheExtraCustomerWithoutAPlace) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    const auto walkers = MakeWalkers(tw, journal, 4);
    for (QueueWalker* walker : walkers) {
        queue.line->AddCustomer(walker->sceneObject());
    }
    EXPECT_EQ(queue.line->Count(), 4);
    EXPECT_EQ(queue.line->EmptySpots(), -1);
    EXPECT_FALSE(queue.line->HasEmptySpots());
    // Once the line is overfull the answer is null for the first three customers too, unlike in an
    // exactly full line. A rearrange run still sends those three their places.
    for (QueueWalker* walker : walkers) {
        EXPECT_EQ(queue.line->GetNextLinePosition(walker->sceneObject()), nullptr);
    }

    // Four runs were scheduled; each sends three places 200 ms apart and skips the fourth at once.
    queue.line->CancelInvoke();
    journal.entries.clear();
    queue.line->RearrangeOrder();
    const double started = tw->time().realtimeSinceStartup();
    StepRealSeconds(tw, 0.5);
    // Places go out at about 0, 0.2 and 0.4 s, and the wait after the third lasts until about 0.6
    // s. By 0.7 s the run has found no point for index 3 and ended without another wait.
    EXPECT_EQ(tw->routines().Count(), 1U) << "still waiting after the third place";
    StepRealSeconds(tw, 0.2);
    EXPECT_EQ(tw->routines().Count(), 0U) << "the run ended without waiting for the skipped customer";
    ASSERT_EQ(journal.entries.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(journal.entries[i].who, "C" + std::to_string(i));
        ExpectNear(journal.entries[i].place, queue.Point(i));
        EXPECT_NEAR(journal.entries[i].realTime - started, 0.2 * static_cast<double>(i), kTolerance);
    }
    EXPECT_TRUE(journal.Moves("C3").empty());
}

struct HeadDistanceCase {
    glm::vec3 offset;
    bool counts;
};

TEST(Line, OnlyAHeadCustomerAtTheServicePointCounts) {
    // The limit is strict: 0.99 counts and exactly 1 does not. Height is part of the distance, so
    // the last offset measures about 1.13 although it is only 0.8 across the floor.
    const HeadDistanceCase cases[] = {{{0.0F, 0.0F, 0.0F}, true},
                                      {{0.99F, 0.0F, 0.0F}, true},
                                      {{1.0F, 0.0F, 0.0F}, false},
                                      {{0.0F, 0.0F, -1.0F}, false},
                                      {{0.0F, 0.99F, 0.0F}, true},
                                      // Under a metre across the floor but not in straight 3D distance.
                                      {{0.0F, 0.8F, 0.8F}, false}};
    for (const HeadDistanceCase& c : cases) {
        QueueJournal journal;
        TestWorld tw(WithQueueTestTypes());
        Queue queue = MakeQueue(tw, 3, 3);
        const auto walkers = MakeWalkers(tw, journal, 2);
        Enqueue(*queue.line, walkers);
        walkers[0]->transform().SetPosition(queue.Point(0) + c.offset);
        // The second customer stands exactly on the service point, so a false result shows that
        // only the customer at index 0 is measured.
        walkers[1]->transform().SetPosition(queue.Point(0));
        EXPECT_EQ(queue.line->HasCustomer(), c.counts)
            << "head off by " << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
    }
}

TEST(Line, ADestroyedHeadIsNoCustomerAtTheServicePoint) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    const auto walkers = MakeWalkers(tw, journal, 1);
    Enqueue(*queue.line, walkers);
    walkers[0]->transform().SetPosition(queue.Point(0));
    ASSERT_TRUE(queue.line->HasCustomer());
    // Nobody calls RemoveCustomer here, so HasCustomer has to cope with a queue entry whose object
    // no longer exists.
    tw->Destroy(walkers[0]->sceneObject());
    tw.Step();
    EXPECT_FALSE(queue.line->HasCustomer());
}

TEST(Line, OnlyTheHeadIsTheFirstElement) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    const auto walkers = MakeWalkers(tw, journal, 2);
    Enqueue(*queue.line, walkers);
    QueueWalker& stranger = MakeWalker(tw, journal, "Stranger");
    EXPECT_TRUE(queue.line->IsFirstElementOfLine(walkers[0]->sceneObject()));
    EXPECT_FALSE(queue.line->IsFirstElementOfLine(walkers[1]->sceneObject()));
    EXPECT_FALSE(queue.line->IsFirstElementOfLine(stranger.sceneObject()));
    EXPECT_FALSE(queue.line->IsFirstElementOfLine(nullptr));
}

TEST(Line, AddingNotifiesAtOnceAndSendsThePlaceAfterATenthOfGameTime) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    UpdateCounter& updates = CountUpdates(*queue.line);
    QueueWalker& walker = MakeWalker(tw, journal, "C0");
    tw->time().SetTimeScale(0.5F);
    queue.line->AddCustomer(walker.sceneObject());
    // Listeners are told inside AddCustomer, while the place follows later through a delayed run.
    // A listener must not expect the customer to know its place yet.
    EXPECT_EQ(updates.updates, 1);
    ASSERT_EQ(queue.line->Count(), 1);
    EXPECT_EQ(queue.line->customers[0].Get(), &walker.sceneObject());
    EXPECT_TRUE(journal.entries.empty());
    // Stops about one frame short of the 0.2 s mark; the two frames added below carry the clock
    // past it, so the move is caught between those points.
    StepRealSeconds(tw, 0.2 - kFrame);
    EXPECT_TRUE(journal.entries.empty()) << "0.1 s of game time is 0.2 s of real time at half speed";
    StepRealSeconds(tw, kFrame * 2.0);
    ASSERT_EQ(journal.Moves("C0").size(), 1U);
    ExpectNear(journal.Moves("C0")[0].place, queue.Point(0));
}

TEST(Line, AddingTheSameCustomerTwiceChangesNothing) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    UpdateCounter& updates = CountUpdates(*queue.line);
    QueueWalker& walker = MakeWalker(tw, journal, "C0");
    queue.line->AddCustomer(walker.sceneObject());
    // The second call finds the customer already queued and neither notifies nor schedules. A
    // second run would show up as a second move, because runs are not merged.
    queue.line->AddCustomer(walker.sceneObject());
    EXPECT_EQ(queue.line->Count(), 1);
    EXPECT_EQ(updates.updates, 1);
    StepRealSeconds(tw, 1.0);
    EXPECT_EQ(journal.Moves("C0").size(), 1U) << "no second rearrange";
}

TEST(Line, NoCustomerIsNoCustomer) {
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    UpdateCounter& updates = CountUpdates(*queue.line);
    // Null is ignored by both calls: nothing is queued and no update is raised.
    queue.line->AddCustomer(nullptr);
    queue.line->RemoveCustomer(nullptr);
    EXPECT_EQ(queue.line->Count(), 0);
    EXPECT_EQ(updates.updates, 0);
}

TEST(Line, ARearrangeRunSendsPlacesInRealTimeSteps) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    Enqueue(*queue.line, MakeWalkers(tw, journal, 3));
    // A quarter-speed game does not slow the line down.
    tw->time().SetTimeScale(0.25F);
    const double started = tw->time().realtimeSinceStartup();
    queue.line->RearrangeOrder();
    ASSERT_EQ(journal.entries.size(), 1U) << "the first place goes out at once";
    // Half a real second is only 0.125 s of game time here. If the waits followed game time, the
    // second place would not go out before 0.8 s.
    StepRealSeconds(tw, 0.5);
    ASSERT_EQ(journal.entries.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(journal.entries[i].who, "C" + std::to_string(i));
        ExpectNear(journal.entries[i].place, queue.Point(i));
        // The third place comes after two waits, each of which may end up to a frame late. The
        // tolerance of two and a half frames covers both.
        EXPECT_NEAR(journal.entries[i].realTime - started, 0.2 * static_cast<double>(i), kTolerance);
    }
}

TEST(Line, TheMoveMessageNameIsAuthored) {
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    // This name selects the operation that receives the place, so a customer with a different
    // movement method needs no change to the line. The head gets it within the RearrangeOrder
    // call, so no frame is stepped.
    queue.line->moveToName = "StepTo";
    auto* walker = tw->CreateObject("Stepper").AddComponent<queuetest::StepWalker>();
    queue.line->customers.emplace_back(&walker->sceneObject());
    queue.line->RearrangeOrder();
    ASSERT_EQ(walker->steps.size(), 1U);
    ExpectNear(walker->steps[0], queue.Point(0));
}

TEST(Line, RemovingFromTheMiddleMovesTheRestUp) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    UpdateCounter& updates = CountUpdates(*queue.line);
    const auto walkers = MakeWalkers(tw, journal, 3);
    Enqueue(*queue.line, walkers);
    const int frame = tw->time().frameCount();
    const double removedAt = tw->time().realtimeSinceStartup();
    // Removal does three things within the call: it raises one update, starts a run that sends the
    // head its place, and sends the line-changed event to those who remain. Only the places behind
    // the head wait for later frames.
    queue.line->RemoveCustomer(walkers[1]->sceneObject());

    ASSERT_EQ(queue.line->Count(), 2);
    EXPECT_EQ(queue.line->customers[1].Get(), &walkers[2]->sceneObject());
    EXPECT_EQ(updates.updates, 1);
    // The head hears its place first, then both remaining customers hear of the change at once.
    ASSERT_EQ(journal.entries.size(), 3U);
    EXPECT_EQ(journal.entries[0].who, "C0");
    EXPECT_EQ(journal.entries[0].message, "MoveTo");
    ExpectNear(journal.entries[0].place, queue.Point(0));
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(journal.entries[i].message, "SendEvent");
        EXPECT_EQ(journal.entries[i].text, "OnToiletLineChanged");
        EXPECT_EQ(journal.entries[i].frame, frame);
    }
    EXPECT_EQ(journal.entries[1].who, "C0");
    EXPECT_EQ(journal.entries[2].who, "C2");

    // Long enough for the second step of the run at 0.2 s. C2 has moved from index 2 to index 1,
    // so its new place is at world z 4 - 1.5 = 2.5.
    StepRealSeconds(tw, 0.3);
    const auto moved = journal.Moves("C2");
    ASSERT_EQ(moved.size(), 1U);
    ExpectNear(moved[0].place, queue.Point(1));
    EXPECT_NEAR(moved[0].realTime - removedAt, 0.2, kTolerance);
    EXPECT_TRUE(journal.For("C1").empty()) << "the one who left is sent nothing";
}

// Leaves the line as soon as it hears that the line changed.
class Quitter : public engine::Component {
public:
    // Needed because the event itself does not say which line changed.
    engine::Ref<Line> line;
    // Calls RemoveCustomer while the line is still inside an earlier RemoveCustomer, so the queue
    // shrinks during the sending of the event.
    void SendEvent(std::string) {
        if (Line* queue = line.Get()) {
            queue->RemoveCustomer(sceneObject());
        }
    }
};

TEST(Line, EverybodyQueuingAtARemovalHearsOfItEvenWhenOneLeavesOnHearing) {
    QueueJournal journal;
    TestWorld tw(queuetest::WithQueueTestTypes([](engine::TypeRegistry& registry) {
        // Registered by name because the line reaches its customers through message names, not
        // through a C++ type.
        registry.Component<Quitter>("Quitter").Operation("SendEvent", &Quitter::SendEvent);
    }));
    Queue queue = MakeQueue(tw, 4, 4);
    QueueWalker& first = MakeWalker(tw, journal, "C0");
    engine::SceneObject& quitter = tw->CreateObject("Quitter");
    quitter.AddComponent<Quitter>()->line = queue.line;
    QueueWalker& third = MakeWalker(tw, journal, "C2");
    QueueWalker& fourth = MakeWalker(tw, journal, "C3");
    for (engine::SceneObject* customer :
         {&first.sceneObject(), &quitter, &third.sceneObject(), &fourth.sceneObject()}) {
        queue.line->customers.emplace_back(customer);
    }
    // The remaining queue is the quitter, C2 and C3. The quitter leaves on hearing, which moves C2
    // to index 0; a loop over the live queue would go on at index 1 with C3 and skip C2. The
    // recipients therefore have to be fixed before the first event is sent.
    queue.line->RemoveCustomer(first.sceneObject());
    ASSERT_EQ(queue.line->Count(), 2);
    EXPECT_EQ(queue.line->customers[0].Get(), &third.sceneObject());
    // Once for the quitter's own leaving, once for the first removal.
    for (const char* name : {"C2", "C3"}) {
        const auto heard = journal.For(name);
        // Only events are counted, since C2 becomes the head and is also sent its place.
        EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                                [](const auto& entry) { return entry.message == "SendEvent"; }),
                  2)
            << name;
    }
}

TEST(Line, TheLineChangedEventIsAuthored) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    queue.line->lineChanged = "OnCheckInLineChanged";
    const auto walkers = MakeWalkers(tw, journal, 2);
    Enqueue(*queue.line, walkers);
    queue.line->RemoveCustomer(walkers[0]->sceneObject());
    const auto heard = journal.For("C1");
    ASSERT_EQ(heard.size(), 2U);
    // Entry 0 is the place C1 gets as the new head; the event follows it.
    EXPECT_EQ(heard[1].text, "OnCheckInLineChanged");
}

TEST(Line, RemovingSomeoneNotQueuedChangesNothing) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    UpdateCounter& updates = CountUpdates(*queue.line);
    Enqueue(*queue.line, MakeWalkers(tw, journal, 2));
    QueueWalker& stranger = MakeWalker(tw, journal, "Stranger");
    // The stranger is not found, so there is no update, no run and no event for the two who are
    // queuing.
    queue.line->RemoveCustomer(stranger.sceneObject());
    StepRealSeconds(tw, 1.0);
    EXPECT_EQ(queue.line->Count(), 2);
    EXPECT_EQ(updates.updates, 0);
    EXPECT_TRUE(journal.entries.empty());
}

TEST(Line, AdvancingDropsTheHeadAndMovesTheRestUpHalfASecondLater) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    UpdateCounter& updates = CountUpdates(*queue.line);
    const auto walkers = MakeWalkers(tw, journal, 3);
    Enqueue(*queue.line, walkers);
    // Real time: a paused game still moves the queue.
    tw->time().SetTimeScale(0.0F);
    const double advancedAt = tw->time().realtimeSinceStartup();
    // The head is gone and listeners are told before the call returns, but the run starts half a
    // second later. Unlike RemoveCustomer, advancing sends no line-changed event, so the journal
    // holds just the two moves at the end.
    queue.line->AdvanceLine();
    ASSERT_EQ(queue.line->Count(), 2);
    EXPECT_EQ(queue.line->customers[0].Get(), &walkers[1]->sceneObject());
    EXPECT_EQ(updates.updates, 1);
    // StepRealSeconds may overshoot by nearly a frame, so stopping a frame and a half early keeps
    // the clock before the 0.5 s mark. The next half second covers both places, due at about 0.5
    // and 0.7 s.
    StepRealSeconds(tw, 0.5 - kFrame * 1.5);
    EXPECT_TRUE(journal.entries.empty());
    StepRealSeconds(tw, 0.5);
    ASSERT_EQ(journal.entries.size(), 2U);
    EXPECT_EQ(journal.entries[0].who, "C1");
    ExpectNear(journal.entries[0].place, queue.Point(0));
    EXPECT_NEAR(journal.entries[0].realTime - advancedAt, 0.5, kTolerance);
    EXPECT_EQ(journal.entries[1].who, "C2");
    ExpectNear(journal.entries[1].place, queue.Point(1));
    EXPECT_NEAR(journal.entries[1].realTime - journal.entries[0].realTime, 0.2, kTolerance);
    EXPECT_TRUE(journal.For("C0").empty()) << "the head who left is sent nothing";
}

TEST(Line, ARunReadsTheQueueAfreshAtEveryStep) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    Enqueue(*queue.line, MakeWalkers(tw, journal, 3));
    queue.line->RearrangeOrder();
    ASSERT_EQ(journal.entries.size(), 1U);
    // The head leaves while the run waits; its next step reaches the old third at index 1.
    queue.line->AdvanceLine();
    // Reaches the run's second step at 0.2 s but ends before the run that AdvanceLine starts at
    // 0.5 s. That later run would send C1 the head place and hide what the first one did.
    StepRealSeconds(tw, 0.25);
    const auto moved = journal.Moves("C2");
    ASSERT_EQ(moved.size(), 1U);
    ExpectNear(moved[0].place, queue.Point(1));
    EXPECT_TRUE(journal.Moves("C1").empty()) << "index 0 was already passed by that run";
}

TEST(Line, OverlappingRunsEachSendThePlaces) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    Enqueue(*queue.line, MakeWalkers(tw, journal, 2));
    queue.line->RearrangeOrder();
    tw.Step(3);
    // Starting a run does not cancel the one before it. Both go through the whole queue, so a
    // customer may be sent the same place twice.
    queue.line->RearrangeOrder();
    StepRealSeconds(tw, 1.0);
    EXPECT_EQ(journal.Moves("C0").size(), 2U);
    EXPECT_EQ(journal.Moves("C1").size(), 2U);
}

TEST(Line, ARunEndsQuietlyWhenTheNextCustomerIsGone) {
    // Created before the world so that warnings and errors from the whole test are counted.
    engine::LogCapture log;
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    const auto walkers = MakeWalkers(tw, journal, 3);
    Enqueue(*queue.line, walkers);
    queue.line->RearrangeOrder();
    // C1 disappears while the run waits for its second step. The run ends there instead of going
    // on to index 2, so C2 gets no place from it either.
    tw->Destroy(walkers[1]->sceneObject());
    StepRealSeconds(tw, 1.0);
    EXPECT_EQ(journal.entries.size(), 1U) << "only the head was reached";
    EXPECT_EQ(tw->routines().Count(), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning) + log.CountLevel(engine::LogLevel::Error), 0U);
}

TEST(Line, PendingStepsDieWithTheLine) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    const auto walkers = MakeWalkers(tw, journal, 3);
    for (QueueWalker* walker : walkers) {
        queue.line->AddCustomer(walker->sceneObject());
    }
    // Leaves two kinds of work pending: the runs delayed by the three AddCustomer calls and the
    // one that follows an advance. Destroying the line has to stop both before anything is sent.
    queue.line->AdvanceLine();
    tw->Destroy(*queue.object);
    // Well past the 0.1 s delay after adding and the 0.5 s delay after advancing.
    StepRealSeconds(tw, 2.0);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(tw->routines().Count(), 0U);
}

TEST(Line, GetCustomerReadsAComponentOfAQueuedCustomer) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    const auto walkers = MakeWalkers(tw, journal, 2);
    Enqueue(*queue.line, walkers);
    EXPECT_EQ(queue.line->GetCustomer<QueueWalker>(1), walkers[1]);
    // A queued customer without the requested component gives null, so callers have to check the
    // result.
    EXPECT_EQ(queue.line->GetCustomer<Layout3D>(0), nullptr);
}

TEST(Line, GraphsReachTheOperationsByName) {
    QueueJournal journal;
    TestWorld tw(WithQueueTestTypes());
    Queue queue = MakeQueue(tw, 3, 3);
    const auto walkers = MakeWalkers(tw, journal, 2);
    // Named operations take and return scene objects as ids, which is why points are compared by
    // Id below.
    const engine::Value first = walkers[0]->sceneObject().Id();
    const engine::Value second = walkers[1]->sceneObject().Id();
    ASSERT_TRUE(engine::CallOperation(*queue.line, "AddCustomer", first));
    ASSERT_TRUE(engine::CallOperation(*queue.line, "AddCustomer", second));
    engine::Value result;
    ASSERT_TRUE(engine::CallOperation(*queue.line, "IsFirstElementOfLine", first, &result));
    EXPECT_EQ(result, engine::Value(true));
    ASSERT_TRUE(engine::CallOperation(*queue.line, "GetNextLinePosition", second, &result));
    EXPECT_EQ(result, engine::Value(queue.points[1]->Id()));
    // An empty id stands for no customer. Two are queuing, so the answer is the point at index 2.
    ASSERT_TRUE(engine::CallOperation(*queue.line, "GetNextLinePosition", engine::ObjectId{}, &result));
    EXPECT_EQ(result, engine::Value(queue.points[2]->Id())) << "no customer: the next arrival's place";
    ASSERT_TRUE(engine::CallOperation(*queue.line, "EmptySpots", {}, &result));
    EXPECT_EQ(result, engine::Value(1));
    ASSERT_TRUE(engine::CallOperation(*queue.line, "RemoveCustomer", first));
    EXPECT_EQ(queue.line->Count(), 1);
}

// Authoring the places.

Queue MakeAuthoredQueue(TestWorld& tw, int pointCount, int capacity) {
    Queue queue = MakeQueue(tw, pointCount, capacity);
    for (engine::SceneObject* point : queue.points) {
        point->AddComponent<Layout3DElement>();
    }
    auto* layout = queue.object->AddComponent<Layout3D>();
    layout->axis = VelmoraGame::LayoutSystem::LayoutAxis3D::Z;
    layout->reverse = true;
    // The layout test expects places 1.5 apart, of which this gap makes up 0.5.
    layout->spacing = 0.5F;
    return queue;
}

// Keeps the order of the children, so one comparison checks the names, the number and the order of
// the points.
std::vector<std::string> ChildNames(const engine::SceneObject& object) {
    std::vector<std::string> names;
    for (const engine::Transform* child : object.transform().children()) {
        names.push_back(child->Owner().name());
    }
    return names;
}

TEST(Line, UpdateLineAddsNamedPointsKeepingTheirWorldPosition) {
    TestWorld tw;
    Queue queue = MakeQueue(tw, 1, 3);
    queue.line->UpdateLine();
    EXPECT_EQ(ChildNames(*queue.object),
              (std::vector<std::string>{"Line Point 0", "Line Point 1", "Line Point 2"}));
    ASSERT_EQ(queue.line->linePoints.size(), 3U);
    // Starts at 1 because point 0 comes from MakeQueue, which gives it no layout element.
    for (std::size_t i = 1; i < 3; ++i) {
        engine::SceneObject* point = queue.line->linePoints[i].Get();
        ASSERT_EQ(point, &queue.object->transform().GetChild(i)->Owner());
        EXPECT_NE(point->GetComponent<Layout3DElement>(), nullptr);
        // New points start at the world origin and keep that position when parented, so under this
        // queue they do not yet stand in line. Placing them is left to the layout.
        ExpectNear(point->transform().position(), glm::vec3{0.0F});
    }
}

TEST(Line, UpdateLineRemovesTheLastPointsAtOnce) {
    TestWorld tw;
    Queue queue = MakeQueue(tw, 4, 2);
    queue.line->UpdateLine();
    // Checked before any frame runs: the surplus points must already be gone from the children, or
    // collecting them would put them back into linePoints.
    EXPECT_EQ(ChildNames(*queue.object), (std::vector<std::string>{"Line Point 0", "Line Point 1"}));
    ASSERT_EQ(queue.line->linePoints.size(), 2U);
    EXPECT_EQ(queue.line->linePoints[1].Get(), queue.points[1]);
    tw.Step();
    // Shows that the removed object itself is gone from the world, not merely detached from the
    // queue.
    EXPECT_EQ(tw->Find("Line Point 3"), nullptr);
}

TEST(Line, UpdateLineWithANegativeCapacityLeavesNoPoints) {
    TestWorld tw;
    // UpdateLine has to treat a capacity below zero like zero and stop once the children run out.
    Queue queue = MakeQueue(tw, 2, -1);
    queue.line->UpdateLine();
    EXPECT_EQ(queue.object->transform().childCount(), 0U);
    EXPECT_TRUE(queue.line->linePoints.empty());
}

TEST(Line, ValidationFitsThePointsToTheCapacityAndLaysThemOut) {
    TestWorld tw;
    Queue queue = MakeAuthoredQueue(tw, 1, 3);
    // One point is made and the capacity is 3, so validation adds two and then lays them out at
    // local z 0, -1.5 and -3.
    queue.line->OnValidate();
    ASSERT_EQ(queue.line->linePoints.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec3 local = queue.line->linePoints[i]->transform().localPosition();
        ExpectNear(local, glm::vec3{0.0F, 0.0F, -1.5F * static_cast<float>(i)});
    }
    // OnValidate also corrects the field itself, setting -4 to 0, and then removes the three
    // points it made room for above.
    queue.line->capacity = -4;
    queue.line->OnValidate();
    EXPECT_EQ(queue.line->capacity, 0);
    EXPECT_EQ(queue.object->transform().childCount(), 0U);
}

TEST(Line, ValidationLeavesMatchingPointsWhereTheyAre) {
    TestWorld tw;
    Queue queue = MakeAuthoredQueue(tw, 3, 3);
    // The layout would put this point at z -3. The number of points already matches the capacity,
    // so validation must not run the layout and overwrite a place set by hand.
    queue.points[2]->transform().SetLocalPosition({2.0F, 0.0F, -7.0F});
    queue.line->OnValidate();
    ExpectNear(queue.points[2]->transform().localPosition(), glm::vec3{2.0F, 0.0F, -7.0F});
}

} // namespace
