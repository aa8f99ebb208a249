/*
 * Plays the Level1 scene and checks the visitors in front of the terminal: their destinations lie
 * on the navigation mesh, they visit points and newcomers join them, and they leave by the door
 * once the points run out of time. SetUp caches the three controllers and the paved rectangles,
 * and the helpers read the live visitors and points from those controllers on every call. Watch
 * advances game time, fails when a visitor leaves the paving, and fills the set of visited points
 * and a first and last position per visitor, which the tests then judge.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "terminal/agents/NPC.h"
#include "terminal/agents/NPCController.h"
#include "terminal/agents/NPCPoint.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::TestWorld;

// Height is dropped, so objects with pivots at different heights can still count as being in the
// same place: (0, 5, 0) and (3, 0, 4) are 5 apart.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The first airport's forecourt in front of the terminal, with its three groups of visitors.
class ScenarioLevel1Visitors : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests use the controllers
    // without checking them again.
    void SetUp() override {
        // Created before the scene loads, so messages logged during loading also count in
        // ExpectACleanLog.
        log = std::make_unique<engine::LogCapture>();
        testsupport::TestWorldOptions options;
        options.contentDir = testsupport::ContentDir();
        tw = std::make_unique<TestWorld>(options);
        ASSERT_TRUE(tw->LoadScene("Level1"));
        for (const char* group : {"Travellers", "Shoppers", "Strollers"}) {
            engine::SceneObject* object = Find(std::string("Forecourt/") + group);
            ASSERT_NE(object, nullptr) << group;
            controllers.push_back(object->GetComponent<NPCController>());
            ASSERT_NE(controllers.back(), nullptr) << group;
        }
        const engine::SceneObject* pavement = Find("Forecourt/Pavement");
        ASSERT_NE(pavement, nullptr);
        pavementCentre = pavement->transform().position();
        const auto* surface = pavement->GetComponent<engine::NavMeshSurface>();
        ASSERT_NE(surface, nullptr);
        pavementHalfSize = glm::vec2(surface->size.x, surface->size.z) * 0.5F;
        door = Find("Forecourt/TerminalDoor")->transform().position();
        engine::SceneObject* walkways = Find("TerminalInterior/Walkways");
        ASSERT_NE(walkways, nullptr);
        // Both vectors grow together, so index i describes the same walkway in each; a child
        // without a surface stops the setup.
        for (const engine::Transform* walkway : walkways->transform().children()) {
            const auto* strip = walkway->Owner().GetComponent<engine::NavMeshSurface>();
            ASSERT_NE(strip, nullptr);
            stripCentres.push_back(walkway->position());
            stripHalfSizes.push_back(glm::vec2(strip->size.x, strip->size.z) * 0.5F);
        }
    }

    // Where the arrivals graph lets new visitors off.
    glm::vec3 Arrival() const {
        const auto arrival =
            controllers.front()->GetComponent<engine::GraphOwner>()->blackboard().Get<glm::vec3>("arrival");
        // ASSERT_TRUE needs a void function, so an absent entry is recorded as a failure and the
        // origin is returned, letting the test run on.
        EXPECT_TRUE(arrival);
        return arrival.value_or(glm::vec3(0.0F));
    }

    engine::SceneObject* Find(const std::string& path) {
        return (*tw)->scenes().activeScene().FindByPath(path);
    }

    // Empty references are skipped. The raw pointers are meant for use before the next step, since
    // a visitor can vanish during one; Watch fetches a new list after each step.
    std::vector<NPC*> Visitors() const {
        std::vector<NPC*> live;
        for (const NPCController* controller : controllers) {
            for (const auto& npc : controller->nPCs) {
                if (npc) {
                    live.push_back(npc.Get());
                }
            }
        }
        return live;
    }

    std::vector<NPCPoint*> Points() const {
        std::vector<NPCPoint*> all;
        for (const NPCController* controller : controllers) {
            for (const auto& point : controller->nPCPoints) {
                all.push_back(point.Get());
            }
        }
        return all;
    }

    // A visitor stays at a point from NpcReached until the visit ends: the point's animation plays on
    // it, its agent is off and it stands where the point puts it.
    static bool Visiting(const NPC& npc, const NPCPoint& point) {
        // The null tests come before the uses they guard, so a visitor without an animator or a
        // point without a spot counts as not visiting.
        const engine::Animator* animator = npc.animator.Get();
        const engine::SceneObject* spot = point.point.Get();
        return animator && animator->GetBool(point.animName) && !npc.navMeshAgent->enabled() && spot &&
               Flat(npc.transform().position(), spot->transform().position()) < 0.6F;
    }

    // Inside the paving the mesh is built on.
    static bool Within(const glm::vec3& p, const glm::vec3& centre, const glm::vec2& halfSize) {
        // The y of halfSize holds the extent along z. The test is aligned to the world axes and
        // includes the edges: centre x 10 with half size 4 accepts 6 to 14.
        return std::abs(p.x - centre.x) <= halfSize.x && std::abs(p.z - centre.z) <= halfSize.y;
    }

    // The forecourt's pavement, or a walkway up from a stand: visitors also get off the aircraft.
    bool OnPaving(const glm::vec3& p) const {
        if (Within(p, pavementCentre, pavementHalfSize)) {
            return true;
        }
        for (std::size_t i = 0; i < stripCentres.size(); ++i) {
            if (Within(p, stripCentres[i], stripHalfSizes[i])) {
                return true;
            }
        }
        return false;
    }

    struct Seen {
        glm::vec3 first{0.0F};
        glm::vec3 last{0.0F};
        // Recomputed on every step of Watch, so after it returns this tells whether the visitor
        // was absent at the last check.
        bool gone = false;
    };
    // By object id: a vanished visitor's memory may be reused by the next one.
    using Key = std::pair<std::uint32_t, std::uint32_t>;
    // Both numbers must match for two sightings to count as one visitor, and std::pair brings the
    // ordering that std::map needs.
    static Key KeyOf(const NPC& npc) { return {npc.Id().slot, npc.Id().serial}; }

    // Steps the level, noting which points had a visit and where each visitor was last seen.
    void Watch(double seconds, std::set<const NPCPoint*>& visited, std::map<Key, Seen>& seen) {
        // The end is an absolute game time: 35 seconds watched from 0.5 stop at the first step
        // that reaches 35.5.
        const double end = (*tw)->time().time() + seconds;
        while ((*tw)->time().time() < end) {
            tw->Step();
            const std::vector<NPC*> live = Visitors();
            EXPECT_LE(live.size(), 9U) << "three groups of at most three";
            // Visitors absent from the live list are marked here, and the loop below no longer
            // touches their record, so last keeps the position from the final step they were
            // present.
            for (auto& [key, record] : seen) {
                record.gone = std::none_of(live.begin(), live.end(),
                                           [&key](const NPC* npc) { return KeyOf(*npc) == key; });
            }
            for (NPC* npc : live) {
                const glm::vec3 p = npc->transform().position();
                if (!OnPaving(p)) {
                    ADD_FAILURE() << npc->sceneObject().Path() << " left the paving at " << p.x << ", "
                                  << p.z;
                    // Stopping at the first stray keeps the same failure from repeating on each
                    // later step. The failure is not fatal, so the caller goes on with partly
                    // filled results.
                    return;
                }
                // try_emplace leaves an existing record alone, so first is written once per
                // visitor while last is overwritten on each step.
                const auto [entry, isNew] = seen.try_emplace(KeyOf(*npc));
                if (isNew) {
                    entry->second.first = p;
                }
                entry->second.last = p;
                // A visit spans many steps, but the set keeps each point once, so its size counts
                // distinct points rather than visits.
                for (const NPCPoint* point : Points()) {
                    if (Visiting(*npc, *point)) {
                        visited.insert(point);
                    }
                }
            }
        }
    }

    void ExpectACleanLog() const {
        for (const engine::LogEntry& entry : log->Entries()) {
            EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.message;
        }
    }

    std::unique_ptr<engine::LogCapture> log;
    // Declared after log and therefore destroyed before it, so the capture outlives the world it
    // listens to.
    std::unique_ptr<TestWorld> tw;
    // Not owned: these point into the scene held by tw. The order is that of SetUp, and Arrival
    // relies on the first one carrying the arrivals graph.
    std::vector<NPCController*> controllers;
    glm::vec3 pavementCentre{0.0F};
    glm::vec2 pavementHalfSize{0.0F};
    std::vector<glm::vec3> stripCentres;
    std::vector<glm::vec2> stripHalfSizes;
    glm::vec3 door{0.0F};
};

TEST_F(ScenarioLevel1Visitors, EveryPlaceOfTheWalkStandsOnTheMeshAndThePropsAreCutOut) {
    const engine::NavMeshData* mesh = (*tw)->GetSystem<engine::NavSystem>()->mesh();
    ASSERT_NE(mesh, nullptr) << "the level builds a navigation mesh";
    tw->Step();
    ASSERT_EQ(Points().size(), 9U);
    std::vector<std::pair<std::string, glm::vec3>> places{
        {"the entrance", Find("Forecourt/Entrance")->transform().position()},
        {"the terminal door", door},
        {"the bus stop's arrivals", Arrival()}};
    for (const NPCPoint* point : Points()) {
        places.emplace_back(point->sceneObject().Path(), point->transform().position());
    }
    for (const auto& [name, place] : places) {
        // A place passes only if walkable mesh lies within 0.3 of it, so a point slightly off the
        // surface is tolerated but one beside the paving is not.
        const engine::NavMeshHit hit = mesh->SamplePosition(place, 0.3F, engine::NavAreas::kAllAreas);
        EXPECT_TRUE(hit.hit) << name << " is off the walkable paving";
    }
    for (const char* prop : {"BusStop", "PlanterWest", "InfoBoard", "BenchWest", "BenchEast", "Kiosk"}) {
        const glm::vec3 place = Find(std::string("Forecourt/Props/") + prop)->transform().position();
        // The reverse check: no mesh may lie within 0.2 of the prop's position, which fails if the
        // prop left no hole.
        EXPECT_FALSE(mesh->SamplePosition(place, 0.2F, engine::NavAreas::kAllAreas).hit)
            << prop << " stands in the visitors' way";
    }
    ExpectACleanLog();
}

TEST_F(ScenarioLevel1Visitors, VisitorsWalkBetweenThePointsAndMoreArriveFromTheBusStop) {
    tw->Step(2);
    EXPECT_EQ(Visitors().size(), 6U) << "two of each group to start with";
    for (const NPC* npc : Visitors()) {
        EXPECT_TRUE(npc->navMeshAgent->isOnNavMesh()) << npc->sceneObject().Path();
    }
    std::set<const NPCPoint*> visited;
    std::map<Key, Seen> seen;
    Watch(40.0, visited, seen);
    EXPECT_GE(visited.size(), 6U) << "most points had a visitor";
    // The total above could be reached while one group never visits anything, so each controller
    // needs a visited point of its own.
    for (const NPCController* controller : controllers) {
        EXPECT_TRUE(std::any_of(controller->nPCPoints.begin(), controller->nPCPoints.end(),
                                [&visited](const auto& point) { return visited.count(point.Get()) > 0; }))
            << controller->sceneObject().Path() << ": none of its points had a visitor";
    }
    // The first recorded position tells newcomers apart: someone first seen within 0.5 of the
    // arrival place has just been let off there.
    const glm::vec3 arrival = Arrival();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&arrival](const auto& entry) {
        return Flat(entry.second.first, arrival) < 0.5F;
    })) << "nobody came in from the bus stop";
    ExpectACleanLog();
}

TEST_F(ScenarioLevel1Visitors, VisitorsGoInThroughTheTerminalDoorOnceThePointsBudgetsEnd) {
    tw->Step();
    // Emptying all budgets at once spares the test from waiting for them to run down.
    for (NPCPoint* point : Points()) {
        point->remainingTime = 0.0F;
    }
    std::set<const NPCPoint*> visited;
    std::map<Key, Seen> seen;
    Watch(35.0, visited, seen);
    int left = 0;
    for (const auto& [key, record] : seen) {
        if (record.gone) {
            ++left;
            // A vanished visitor's last position dates from the step before it disappeared, so a
            // radius of 1.0 allows for the final stretch to the door.
            EXPECT_LT(Flat(record.last, door), 1.0F) << "last seen away from the door";
        }
    }
    EXPECT_GE(left, 4) << "a visit after the budget ends sends the visitor in";
    EXPECT_FALSE(visited.empty());
    ExpectACleanLog();
}

} // namespace
