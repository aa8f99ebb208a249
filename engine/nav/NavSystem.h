#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshData.h"

#include <memory>
#include <vector>

namespace engine {

class NavCrowd;
class NavMeshAgent;
struct NavGeometry;

// The navigation mesh of the loaded scenes and the agents walking on it. The mesh is rebuilt when a
// scene loads, from every NavMeshSurface and NavMeshObstacle in the loaded scenes (inactive ones
// left out) with the settings of the first NavMeshSettings found; code that builds a level by hand
// calls Rebuild. Agents step once per frame in the animate phase, in game time, through one Detour
// crowd; with crowd avoidance off they follow their paths without minding each other.
class NavSystem final : public FrameSystem {
public:
    static constexpr int kInitialCrowdCapacity = 64;

    explicit NavSystem(World& world);
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    const char* Name() const override { return "navigation"; }
    void SceneLoaded(World& world, Scene& scene) override;
    void Animate(World& world) override;

    // The navigation system of the running world, or nothing.
    static NavSystem* TryCurrent();

    // Builds from the loaded scenes' surfaces and obstacles; false when no mesh came of it.
    bool Rebuild();
    bool Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    // The mesh of the active scene; nothing while a newly loaded scene's objects wake, before its
    // own mesh is built.
    const NavMeshData* mesh() const { return Fresh() ? mesh_.get() : nullptr; }
    const NavBuildSettings& buildSettings() const { return settings_; }
    int buildCount() const { return builds_; }

    bool crowdAvoidance() const { return crowdAvoidance_; }
    void SetCrowdAvoidance(bool on) { crowdAvoidance_ = on; }
    std::size_t agentCount() const { return agents_.size(); }

private:
    friend class NavMeshAgent;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // Puts the agent on the mesh at the point nearest its object; false when there is none near.
    bool Place(NavMeshAgent& agent);
    // Takes the agent off the mesh and places it again where its object now stands.
    bool Replace(NavMeshAgent& agent);
    NavCrowd* crowd() const { return Fresh() ? crowd_.get() : nullptr; }
    bool Fresh() const;
    // A new crowd of at least this capacity, with every agent placed in it again.
    void RenewCrowd(int capacity);

    World& world_;
    NavBuildSettings settings_;
    std::unique_ptr<NavMeshData> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<Ref<NavMeshAgent>> agents_;
    // The active scene the mesh was built in; scenes replace each other, never at one address.
    const Scene* builtFor_ = nullptr;
    bool crowdAvoidance_ = true;
    int builds_ = 0;
};

} // namespace engine
