/*
 * Drives a line in the terminal fixture with scripted walkers that go straight to their places, so
 * timing is predictable and positions can be checked to a millimetre. The tests let walkers join
 * at intervals, run the world long enough for them to arrive, then have some leave. Results are
 * read from the line itself, from the journal of messages, and from a probe on the sign's change
 * tracker. A departure takes two calls: the walker is sent to the exit, then the line is told.
 */
#include "engine/core/World.h"
#include "terminal/queues/Line.h"
#include "terminal/queues/LineChangeTracker.h"
#include "tests/support/TestWorld.h"
#include "tests/terminal/queues/QueueWalker.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using queuetest::QueueJournal;
using queuetest::QueueWalker;
using testsupport::TestWorld;

constexpr float kWalkSpeed = 3.0F;
constexpr int kQueueLength = 5;

// Keeps each value the tracker reports, in order, so a test can check the whole sequence and not
// just the final state.
class SignalProbe : public engine::Component {
public:
    std::vector<bool> signals;
    void Receive(bool anybody) { signals.push_back(anybody); }
};

// The toilet block's queue of the terminal fixture, with walkers that come in from the entrance one
// after another and join while there is room, as the customers' graphs do.
class ScenarioQueueLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadScene("Terminal"));
        engine::SceneObject* queue = tw->Find("ToiletBlock/ToiletQueue");
        ASSERT_NE(queue, nullptr);
        line = queue->GetComponent<Line>();
        ASSERT_NE(line, nullptr);
        engine::SceneObject* sign = tw->Find("OccupiedSign");
        probe = sign->AddComponent<SignalProbe>();
        // Connected before the first step and before anyone joins, so the recorded sequence starts
        // with the first change a test causes.
        sign->GetComponent<LineChangeTracker>()->OnLineChanged.Add<&SignalProbe::Receive>(*probe);
        tw.Step();
    }

    static testsupport::TestWorldOptions Options() {
        testsupport::TestWorldOptions options = queuetest::WithQueueTestTypes();
        options.contentDir = testsupport::FixturesDir() / "queues";
        return options;
    }

    QueueWalker& Spawn(const std::string& name) {
        engine::SceneObject& object = tw->CreateObject(name);
        object.transform().SetPosition(tw->Find("Entrance")->transform().position());
        auto* walker = object.AddComponent<QueueWalker>();
        walker->journal = &journal;
        walker->speed = kWalkSpeed;
        return *walker;
    }

    // Numbering restarts at 0 with each call, so a second call repeats names. A test that looks up
    // the journal by name should call this once; the walker list keeps growing across calls.
    void ArriveOneAfterAnother(int count) {
        for (int i = 0; i < count; ++i) {
            QueueWalker& walker = Spawn("Customer " + std::to_string(i));
            ASSERT_TRUE(line->HasEmptySpots());
            line->AddCustomer(walker.sceneObject());
            walkers.push_back(&walker);
            // At speed 3 a walker covers up to 1.2 units before the next one enters.
            tw.StepSeconds(0.4);
        }
    }

    glm::vec3 Point(std::size_t index) const { return line->linePoints[index]->transform().position(); }

    void ExpectStandingInOrder(const std::vector<QueueWalker*>& expected) {
        ASSERT_EQ(line->Count(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(line->customers[i].Get(), &expected[i]->sceneObject()) << "index " << i;
            // The tight tolerance works because a walker's last step puts it exactly on its place.
            EXPECT_NEAR(glm::distance(expected[i]->transform().position(), Point(i)), 0.0F, 1e-3F)
                << expected[i]->sceneObject().name() << " at place " << i;
        }
    }

    // Call this before taking the walker out of the line. Should the line then still send it a
    // place, that would replace the exit as its target, and the walker would end up somewhere the
    // tests can notice.
    void Leave(QueueWalker& walker) { walker.WalkAway(tw->Find("Exit")->transform().position()); }

    // Declared before the world so that it is destroyed after it: the walkers living in that world
    // hold a pointer to this journal.
    QueueJournal journal;
    TestWorld tw{Options()};
    Line* line = nullptr;
    SignalProbe* probe = nullptr;
    std::vector<QueueWalker*> walkers;
};

TEST_F(ScenarioQueueLine, FiveWalkersFormTheQueueAtThePointsInOrder) {
    ASSERT_EQ(line->linePoints.size(), static_cast<std::size_t>(kQueueLength));
    ArriveOneAfterAnother(1);
    EXPECT_FALSE(line->HasCustomer()) << "the head is still walking up";
    ArriveOneAfterAnother(kQueueLength - 1);
    // Eight seconds at speed 3 allow 24 units of walking, so even the last to join has time to
    // reach its place.
    tw.StepSeconds(8.0);
    ExpectStandingInOrder(walkers);
    EXPECT_TRUE(line->HasCustomer());
    EXPECT_FALSE(line->HasEmptySpots());
    EXPECT_EQ(line->GetNextLinePosition(), nullptr);
    EXPECT_EQ(probe->signals.front(), true);
}

TEST_F(ScenarioQueueLine, TheQueueMovesUpWhenTheHeadLeaves) {
    ArriveOneAfterAnother(kQueueLength);
    tw.StepSeconds(8.0);
    QueueWalker& served = *walkers.front();
    Leave(served);
    line->AdvanceLine();
    EXPECT_FALSE(line->IsFirstElementOfLine(served.sceneObject()));
    EXPECT_TRUE(line->IsFirstElementOfLine(walkers[1]->sceneObject()));
    tw.StepSeconds(4.0);
    ExpectStandingInOrder({walkers[1], walkers[2], walkers[3], walkers[4]});
    EXPECT_TRUE(line->HasCustomer());
    EXPECT_EQ(line->GetNextLinePosition(), line->linePoints[4].Get());
    EXPECT_NEAR(glm::distance(served.transform().position(), tw->Find("Exit")->transform().position()), 0.0F,
                1e-3F)
        << "the line sent the served customer no place";
}

TEST_F(ScenarioQueueLine, TheQueueReordersWhenOneGivesUpInTheMiddle) {
    ArriveOneAfterAnother(kQueueLength);
    tw.StepSeconds(8.0);
    QueueWalker& impatient = *walkers[2];
    // Counted before the departure, so any message sent during or after the removal would make the
    // two sizes differ.
    const std::size_t heardBefore = journal.For("Customer 2").size();
    Leave(impatient);
    line->RemoveCustomer(impatient.sceneObject());
    tw.StepSeconds(4.0);
    ExpectStandingInOrder({walkers[0], walkers[1], walkers[3], walkers[4]});
    EXPECT_EQ(journal.For("Customer 2").size(), heardBefore) << "the one who left hears nothing more";
    for (const std::string name : {"Customer 0", "Customer 1", "Customer 3", "Customer 4"}) {
        const auto heard = journal.For(name);
        // One matching entry is enough, since the journal also holds the moves each customer
        // received.
        const bool toldOfChange = std::any_of(heard.begin(), heard.end(), [](const auto& entry) {
            return entry.message == "SendEvent" && entry.text == "OnToiletLineChanged";
        });
        EXPECT_TRUE(toldOfChange) << name;
    }
}

TEST_F(ScenarioQueueLine, TheSignGoesOffWhenTheLastOneIsServed) {
    ArriveOneAfterAnother(2);
    tw.StepSeconds(6.0);
    // Walkers are listed in joining order, so each pass sends off the current head and the next
    // one moves up during the two seconds.
    for (QueueWalker* walker : walkers) {
        Leave(*walker);
        line->AdvanceLine();
        tw.StepSeconds(2.0);
    }
    EXPECT_EQ(line->Count(), 0);
    EXPECT_FALSE(line->HasCustomer());
    // Two joins and two departures account for four signals. The third is still true because one
    // customer remains after the first departure; the last departure empties the line and gives
    // false.
    EXPECT_EQ(probe->signals, (std::vector<bool>{true, true, true, false}));
}

} // namespace
