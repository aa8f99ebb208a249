/*
 * Runs the hall scene with its visitor graph and checks what can be seen from outside: which
 * points visitors stay at, when they leave and how many may be present. The fixture keeps the
 * controller and the three points by name, and tests steer visitors by changing a point's
 * availability or remaining time. Watch steps the world and records a journey for each visitor,
 * reading the current stay from the animator. The worlds are built with a fixed seed of 21, and
 * loading the graph comes before loading the scene.
 */
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/nav/NavMeshAgent.h"
#include "terminal/agents/NPC.h"
#include "terminal/agents/NPCController.h"
#include "terminal/agents/NPCPoint.h"
#include "tests/terminal/agents/AgentTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using agenttest::HorizontalDistance;
using testsupport::TestWorld;

// The hall of the terminal fixture with its visitors, run by the game's own visitor graph.
class ScenarioVisitors : public ::testing::Test {
protected:
    void SetUp() override {
        agenttest::LoadVisitorGraph(tw);
        ASSERT_TRUE(tw.LoadScene("AgentHall"));
        controller = tw->Find("Hall")->GetComponent<NPCController>();
        ASSERT_NE(controller, nullptr);
        for (const char* name : {"Bench", "Window", "Kiosk"}) {
            points[name] = tw->Find(std::string("Hall/Points/") + name)->GetComponent<NPCPoint>();
        }
    }

    // Skips references that have become empty, so a destroyed visitor is not counted even while
    // its slot is still in the controller's list. The list's order is kept, which lets a test find
    // the latest arrival at the back.
    std::vector<NPC*> Visitors() const {
        std::vector<NPC*> live;
        for (const auto& npc : controller->nPCs) {
            if (npc) {
                live.push_back(npc.Get());
            }
        }
        return live;
    }

    // The point a visitor is playing the animation of, if any.
    std::string VisitedPoint(const NPC& npc) const {
        // A stay is recognised by the animator flag named after the point. This needs a different
        // animName for each point, because the first match in name order wins. A visitor that is
        // walking, or has no animator, gives an empty string.
        const engine::Animator* animator = npc.animator.Get();
        for (const auto& [name, point] : points) {
            if (animator && animator->GetBool(point->animName)) {
                return name;
            }
        }
        return {};
    }

    struct Journey {
        std::vector<std::string> visits;
        // Starts far above any distance in the hall, so the first measured frame replaces it.
        float closestToExit = 1e9F;
    };

    // Steps the hall, noting for each visitor the points it stayed at and how near the exit it came.
    void Watch(double seconds, std::map<const NPC*, Journey>& journeys) {
        const glm::vec3 exit = tw->Find("Exit")->transform().position();
        const double end = tw->time().time() + seconds;
        // The journeys belong to the caller and are added to, so two calls in a row build one
        // continuous record. Entries of destroyed visitors stay in the map: their keys serve as
        // identities and must not be dereferenced.
        while (tw->time().time() < end) {
            tw.Step();
            for (NPC* npc : Visitors()) {
                Journey& journey = journeys[npc];
                const std::string at = VisitedPoint(*npc);
                // A stay lasts many frames but counts once. Bench, Bench, nothing, Window is
                // recorded as Bench, Window. Leaving a point and coming straight back to it is
                // also recorded as one visit, since only the last name is compared.
                if (!at.empty() && (journey.visits.empty() || journey.visits.back() != at)) {
                    journey.visits.push_back(at);
                }
                journey.closestToExit =
                    std::min(journey.closestToExit, HorizontalDistance(npc->transform().position(), exit));
            }
        }
    }

    TestWorld tw{agenttest::AgentWorld(21)};
    NPCController* controller = nullptr;
    std::map<std::string, NPCPoint*> points;
};

TEST_F(ScenarioVisitors, ThePointsRegisterBeforeTheFirstVisitorsArePlacedOnThem) {
    tw.Step();
    EXPECT_EQ(controller->nPCPoints.size(), 3U);
    const std::vector<NPC*> visitors = Visitors();
    ASSERT_EQ(visitors.size(), 2U) << "the initial count";
    for (const NPC* npc : visitors) {
        const bool onAPoint = std::any_of(points.begin(), points.end(), [npc](const auto& entry) {
            return HorizontalDistance(entry.second->transform().position(), npc->transform().position()) <
                   0.05F;
        });
        EXPECT_TRUE(onAPoint) << npc->sceneObject().name();
        EXPECT_EQ(npc->sceneObject().transform().parent(), &controller->transform())
            << "visitors are its children";
        EXPECT_EQ(npc->nPCController.Get(), controller);
        EXPECT_TRUE(npc->fsmOwner->isRunning());
    }
    for (const auto& [name, point] : points) {
        EXPECT_TRUE(point->IsAvailable()) << name << ": placing a visitor claims nothing";
        // One frame has already run, so the drawn lifetime may have dropped slightly below its
        // minimum; the extra second allows for that.
        EXPECT_GE(point->remainingTime, NPCPoint::kMinimumLifetime - 1.0F) << name;
        EXPECT_LE(point->remainingTime, NPCPoint::kMaximumLifetime) << name;
    }
    // Visitors are given a second to grow before their scale is compared with the final one.
    tw.StepSeconds(1.0);
    for (const NPC* npc : Visitors()) {
        EXPECT_NEAR(npc->transform().localScale().x, NPC::kVisibleScale, 1e-4F) << "grown to their size";
        EXPECT_EQ(npc->fsmOwner->blackboard().GetObject("npc"), npc);
    }
}

TEST_F(ScenarioVisitors, VisitorsWanderBetweenPointsAndLeaveWhenAPointsBudgetRunsOut) {
    std::map<const NPC*, Journey> journeys;
    // Long enough for several stays, yet the test expects both initial visitors to be still there,
    // so the budgets must outlast these 40 seconds.
    Watch(40.0, journeys);
    ASSERT_EQ(Visitors().size(), 2U) << "nobody leaves while the budgets last";
    std::set<std::string> visited;
    for (const auto& [npc, journey] : journeys) {
        EXPECT_GE(journey.visits.size(), 3U) << "one point after another";
        visited.insert(journey.visits.begin(), journey.visits.end());
    }
    EXPECT_EQ(visited.size(), 3U) << "every point had visitors";

    // Cutting the budgets to one second makes the points run out early in the second watch,
    // instead of waiting for the lifetimes drawn at the start.
    for (const auto& [name, point] : points) {
        point->remainingTime = 1.0F;
    }
    Watch(60.0, journeys);
    EXPECT_TRUE(controller->nPCs.empty());
    EXPECT_EQ(tw->FindObjectsOfType<NPC>().size(), 0U) << "every visitor is gone";
    for (const auto& [npc, journey] : journeys) {
        EXPECT_LT(journey.closestToExit, 1.0F) << "it walked out by the exit before it vanished";
    }
    for (const auto& [name, point] : points) {
        EXPECT_TRUE(point->IsAvailable()) << name << ": a point is free again after the last visit too";
    }
    EXPECT_FALSE(tw->Find("Hall/Points/Bench/Steam"))
        << "switched off again (inactive objects are not found)";
    EXPECT_NE(tw->Find("Hall/Points/Bench/Cushion"), nullptr);
}

TEST_F(ScenarioVisitors, AVisitorAtTheBenchSitsOnTheSeatWithItsCoffee) {
    NPCPoint* bench = points["Bench"];
    // With the bench as the only available point, a visitor choosing its next goal has nowhere
    // else to go.
    for (const auto& [name, point] : points) {
        point->SetAvailable(name == "Bench");
    }
    // At 60 frames a second this allows 30 seconds. The checks run for the first visitor found
    // sitting, and the return after them keeps the FAIL below for the case where nobody sat.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        tw.Step();
        for (NPC* npc : Visitors()) {
            if (VisitedPoint(*npc) != "Bench" || !npc->animator->GetBool("Sit")) {
                continue;
            }
            // Half a second lets the visitor settle onto the seat before its position is compared
            // to within a millimetre-sized tolerance.
            tw.StepSeconds(0.5);
            EXPECT_LT(HorizontalDistance(npc->transform().position(),
                                         tw->Find("Hall/Points/Bench/Seat")->transform().position()),
                      1e-3F);
            EXPECT_FALSE(npc->navMeshAgent->enabled());
            EXPECT_NE(tw->Find("Hall/Points/Bench/Steam"), nullptr);
            EXPECT_EQ(tw->Find("Hall/Points/Bench/Cushion"), nullptr);
            // The cup is looked up below this visitor's own path, so another visitor's coffee
            // cannot satisfy the check.
            const std::string coffee = npc->sceneObject().Path() + "/Coffee";
            EXPECT_NE(tw->Find(coffee), nullptr);
            EXPECT_FALSE(bench->IsAvailable());

            // Together with the half second above, this steps past the end of the waiting time, so
            // the visitor must have stood up and got its agent back.
            tw.StepSeconds(bench->waitingTime);
            EXPECT_FALSE(npc->animator->GetBool("Sit"));
            EXPECT_TRUE(npc->navMeshAgent->enabled());
            EXPECT_LT(HorizontalDistance(npc->transform().position(), bench->transform().position()), 0.3F)
                << "back on the point itself";
            EXPECT_EQ(tw->Find(coffee), nullptr);
            return;
        }
    }
    FAIL() << "nobody sat on the bench";
}

TEST_F(ScenarioVisitors, VisitorsFromOutsideEnterWhileThereIsRoomAndAPointIsFree) {
    tw.Step();
    const glm::vec3 outside{-14, 0, 8};
    controller->SpawnExternalNpc(outside);
    ASSERT_EQ(Visitors().size(), 3U);
    NPC* newcomer = Visitors().back();
    EXPECT_EQ(newcomer->fsmOwner->currentStateName(), "Enter") << "told to come in the frame it was made";
    EXPECT_EQ(newcomer->transform().rotation(), glm::quat(1, 0, 0, 0));

    // Three visitors are present and two more are asked for, but the total stops at four, so the
    // second request has no effect.
    controller->SpawnExternalNpc(outside);
    controller->SpawnExternalNpc(outside);
    EXPECT_EQ(Visitors().size(), 4U) << "the maximum";
    EXPECT_FALSE(controller->IsNpcSpawnable());

    tw.StepSeconds(3.0);
    const glm::vec3 entrance = tw->Find("Entrance")->transform().position();
    EXPECT_LT(HorizontalDistance(newcomer->transform().position(), entrance), 8.0F) << "on its way in";

    // Removing one visitor brings the count from four to three. There is room again, so the
    // refusals that follow can only come from the lack of a free point.
    Visitors().front()->DestroyNpc();
    for (const auto& [name, point] : points) {
        point->SetAvailable(false);
    }
    controller->SpawnExternalNpc(outside);
    controller->SpawnNpc(5);
    EXPECT_EQ(Visitors().size(), 3U) << "no point free, nobody comes";
    EXPECT_EQ(controller->GetNPCPoint(), nullptr);
}

TEST_F(ScenarioVisitors, EveryVisitOfAPointWhoseBudgetRanOutEndsWithLeaving) {
    tw.Step();
    for (const auto& [name, point] : points) {
        // The kiosk is the only point on offer and has no budget left, so a single visit should
        // lead to the exit. The others get a large budget and are closed as well.
        point->remainingTime = name == "Kiosk" ? 0.0F : 1000.0F;
        point->SetAvailable(name == "Kiosk");
    }
    std::map<const NPC*, Journey> journeys;
    Watch(45.0, journeys);
    EXPECT_TRUE(Visitors().empty()) << "both took their turn at the kiosk and left";
    for (const auto& [npc, journey] : journeys) {
        EXPECT_EQ(journey.visits, std::vector<std::string>{"Kiosk"});
    }
    EXPECT_TRUE(points["Kiosk"]->IsAvailable());
}

} // namespace
