/*
 * Owns the navigation mesh and the crowd built on it, and moves the registered agents through that
 * crowd each frame. A build collects geometry from the world, replaces the mesh, and then makes a
 * new crowd in which the agents are placed again. An agent's slot_ ties it to the current crowd,
 * so it is set to -1 whenever that crowd is dropped. Placement and stepping also require that the
 * mesh was built for the scene that is active now.
 */
#include "engine/nav/NavSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSurface.h"

#include <DetourCrowd.h>
#include <algorithm>

namespace engine {
namespace {

// The system the agents and the mesh facade reach: the running world's, looked up once per world.
struct CurrentSystem {
    const World* world = nullptr;
    NavSystem* system = nullptr;
};

CurrentSystem& Current() {
    static CurrentSystem current;
    return current;
}

} // namespace

NavSystem::NavSystem(World& world) : world_(world) {}

// Agents can outlive the system, so their slots are cleared before the crowd goes. Emptying the
// cached entry keeps TryCurrent from returning a pointer to a destroyed system.
NavSystem::~NavSystem() {
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.Get()) {
            agent->slot_ = -1;
        }
    }
    crowd_.reset();
    if (Current().system == this) {
        Current() = {};
    }
}

NavSystem* NavSystem::TryCurrent() {
    World* world = World::TryCurrent();
    if (!world) {
        return nullptr;
    }
    CurrentSystem& current = Current();
    // A world without the system is cached as null and looked up again on the next call, so a
    // system added later is still found.
    if (current.world != world || !current.system) {
        current = {world, world->GetSystem<NavSystem>()};
    }
    return current.system;
}

void NavSystem::SceneLoaded(World&, Scene&) {
    Rebuild();
}

bool NavSystem::Rebuild() {
    NavBuildSettings settings;
    if (const auto* authored = world_.FindObjectOfType<NavMeshSettings>()) {
        // Copies just the settings part out of the component, so the build does not depend on that
        // object afterwards.
        settings = static_cast<const NavBuildSettings&>(*authored);
    }
    NavGeometry geometry;
    for (const NavMeshSurface* surface : world_.FindObjectsOfType<NavMeshSurface>()) {
        // The result is ignored on purpose: a surface or obstacle that cannot be used is left out,
        // and the build goes on with the rest.
        surface->AppendTo(geometry);
    }
    for (const NavMeshObstacle* obstacle : world_.FindObjectsOfType<NavMeshObstacle>()) {
        obstacle->AppendTo(geometry);
    }
    return Build(geometry, settings);
}

bool NavSystem::Fresh() const {
    return builtFor_ == &world_.scenes().activeScene();
}

// Every call counts as a build and claims the active scene, even when it fails. After a failure
// there is neither mesh nor crowd, and agents stay registered without a slot until a later build
// succeeds.
bool NavSystem::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    settings_ = settings;
    builtFor_ = &world_.scenes().activeScene();
    ++builds_;
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.Get()) {
            agent->slot_ = -1;
        }
    }
    // The crowd was made on this mesh, so it has to go first.
    crowd_.reset();
    mesh_.reset();
    NavMeshPointer built = NavMeshBuilder(settings).Build(geometry);
    if (!built) {
        return false;
    }
    mesh_ = std::make_unique<NavMeshData>(std::move(built));
    // An empty mesh is still kept and reported as success; agents simply find no polygon to stand
    // on.
    if (mesh_->polygonCount() == 0) {
        Log::Warning("The navigation mesh has no walkable polygons.");
    }
    // Leaves room for every registered agent: 10 agents give a capacity of 64, 100 agents give
    // 100.
    RenewCrowd(std::max(kInitialCrowdCapacity, static_cast<int>(agents_.size())));
    return true;
}

// Needs mesh_ to be set. Slots index into the old crowd, so they are cleared before it is
// destroyed and handed out anew by Place.
void NavSystem::RenewCrowd(int capacity) {
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.Get()) {
            agent->slot_ = -1;
        }
    }
    crowd_.reset();
    // Detour sizes its neighbour grid's cells from the radius (three of them): larger cells look cheaper
    // to query, but a query stops at 32 agents, and in a dense crowd it would miss near ones.
    crowd_ = std::make_unique<NavCrowd>(*mesh_, capacity, std::max(settings_.agentRadius, 0.1F));
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.Get()) {
            Place(*agent);
        }
    }
}

void NavSystem::Register(NavMeshAgent& agent) {
    // The agent must be in the list before Place runs, because a full crowd is renewed from that
    // list. Without a crowd it just waits here for the next build.
    agents_.emplace_back(agent);
    if (crowd_) {
        Place(agent);
    }
}

void NavSystem::Unregister(NavMeshAgent& agent) {
    if (crowd_ && agent.slot_ >= 0) {
        agent.Leave(*crowd_);
    }
    const auto found = std::find(agents_.begin(), agents_.end(), Ref<NavMeshAgent>(agent));
    // Filling the gap with the last entry avoids shifting the others, at the price of the list's
    // order.
    if (found != agents_.end()) {
        *found = agents_.back();
        agents_.pop_back();
    }
}

bool NavSystem::Place(NavMeshAgent& agent) {
    if (!crowd_ || !Fresh()) {
        return false;
    }
    // Renewing places every listed agent, this one included, so the outcome is read from the agent
    // instead of placing it a second time. A full crowd of 64 grows to 128.
    if (crowd_->full()) {
        RenewCrowd(crowd_->capacity() * 2);
        return agent.isOnNavMesh();
    }
    // The filter is chosen first because the search below must skip areas this agent may not walk
    // on.
    agent.filter_ = crowd_->FilterFor(agent.areaMask());
    glm::vec3 nearest;
    const std::uint64_t polygon = mesh_->FindNearest(agent.transform().position(), agent.PlacementExtents(),
                                                     crowd_->filter(agent.filter_), nearest);
    if (polygon == 0) {
        return false;
    }
    const int slot = crowd_->Add(nearest, agent.CrowdParams(crowdAvoidance_));
    if (slot < 0) {
        return false;
    }
    agent.Stand(*crowd_, slot, nearest);
    return true;
}

bool NavSystem::Replace(NavMeshAgent& agent) {
    if (crowd_ && agent.slot_ >= 0) {
        agent.Leave(*crowd_);
    }
    return Place(agent);
}

void NavSystem::Animate(World& world) {
    if (!crowd_ || !Fresh() || agents_.empty()) {
        return;
    }
    for (const Ref<NavMeshAgent>& ref : agents_) {
        NavMeshAgent* agent = ref.Get();
        // Agents without a slot are tried again every frame, and agents whose object was moved
        // from outside are placed anew. One that finds no place sits out this frame without
        // holding up the others.
        if (!agent || ((agent->slot_ < 0 || agent->MovedElsewhere()) && !Replace(*agent))) {
            continue;
        }
        agent->BeforeStep(*crowd_, crowdAvoidance_);
    }
    const float seconds = world.time().deltaTime();
    // With game time stopped the crowd does not advance, but the agents' steps before and after it
    // still run.
    if (seconds > 0.0F) {
        crowd_->Update(seconds);
    }
    for (const Ref<NavMeshAgent>& ref : agents_) {
        if (NavMeshAgent* agent = ref.Get(); agent && agent->slot_ >= 0) {
            agent->AfterStep(*crowd_, seconds);
        }
    }
}

} // namespace engine
