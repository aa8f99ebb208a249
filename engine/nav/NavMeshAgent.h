#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavAreas.h"

#include <glm/vec3.hpp>

struct dtCrowdAgentParams;

namespace engine {

class NavCrowd;
class NavSystem;
class TypeRegistry;

// Walks its object over the navigation mesh. While enabled it stands on the mesh (placed at the
// nearest point when it is enabled, the mesh is built or its object is moved by something else),
// follows the path to its destination each frame in game time, accelerating and braking, turned to
// face the way it goes, and keeps out of other agents' way while crowd avoidance is on. Paths are
// planned over the next frames: pathPending holds until the path is known. A destination it cannot
// reach gives a path to the reachable point nearest to it. Disabling the agent drops its path.
class NavMeshAgent : public Component {
public:
    // Sends the agent to the point of the mesh nearest target; false (and the current path kept) when
    // no point of its areas lies within max(2 x radius, 1) across and its height up or down, or when
    // the agent is not on the mesh.
    bool SetDestination(glm::vec3 target);
    const glm::vec3& destination() const { return destination_; }
    // Drops the path; the agent slows to a halt.
    void ResetPath();
    // Moves the agent onto the mesh point nearest position at once; false when there is none.
    bool Warp(glm::vec3 position);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Degrees per second.
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration) { acceleration_ = acceleration; }
    // The agent stops this far from its destination.
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool on) { autoBraking_ = on; }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    // The areas it may walk and plan through (bits of NavAreas indices).
    int areaMask() const { return areaMask_; }
    void SetAreaMask(int mask);
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }

    bool isOnNavMesh() const { return slot_ >= 0; }
    bool pathPending() const;
    bool hasPath() const;
    // Along the path to the destination; infinite while the path is being asked for or when no
    // path could be found, zero without a destination.
    float remainingDistance() const;
    glm::vec3 velocity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    friend void RegisterNavTypes(TypeRegistry& registry);

    static constexpr float kMovedTolerance = 1e-3F;
    static constexpr float kArrivalTolerance = 0.01F;
    static constexpr float kMinimumRadius = 0.01F;
    // Frames between two tries of the corridor's shortcut to the corner after next (a ray cast); the
    // agents take turns, and a walker covers a few centimetres a frame.
    static constexpr int kShortcutInterval = 3;
    // Between centres: a gap of one body width.
    static constexpr float kNeighbourRangeInRadii = 4.0F;

    // Called by the navigation system around each crowd step.
    void Stand(NavCrowd& crowd, int slot, const glm::vec3& position);
    void Leave(NavCrowd& crowd);
    // Whether something other than the agent moved its object since the last step.
    bool MovedElsewhere() const;
    // How far an agent of this radius looks for neighbours (and wall edges) to keep clear of.
    static float NeighbourRange(float radius);
    dtCrowdAgentParams CrowdParams(bool avoidance) const;
    bool ShortcutDue() const;
    void BeforeStep(NavCrowd& crowd, bool avoidance);
    void AfterStep(NavCrowd& crowd, float seconds);
    bool RequestDestination(NavCrowd& crowd, const glm::vec3& target);
    glm::vec3 PlacementExtents() const;
    // Detour needs a radius above zero.
    float CrowdRadius() const;
    // The speed limit handed to the crowd this step: braking to stop at the stopping distance.
    float CrowdMaxSpeed() const;
    // Within reach of where it stops: the last stretch, walked without avoidance.
    bool FinalApproach() const;
    void TurnTowards(const glm::vec3& direction, float seconds);
    NavCrowd* Crowd() const;
    unsigned char TargetState() const;

    float speed_ = 3.5F;
    float angularSpeed_ = 120.0F;
    float acceleration_ = 8.0F;
    float stoppingDistance_ = 0.0F;
    bool autoBraking_ = true;
    float radius_ = 0.5F;
    float height_ = 2.0F;
    int areaMask_ = NavAreas::kAllAreas;
    bool updateRotation_ = true;

    int slot_ = -1;
    int filter_ = 0;
    bool hasDestination_ = false;
    glm::vec3 destination_{0.0F};
    glm::vec3 lastWritten_{0.0F};
    // From the crowd's next corners after each step: the path length when the end is among them.
    float cornerLength_ = 0.0F;
    bool endInCorners_ = false;
    mutable float remaining_ = 0.0F;
    mutable int remainingFrame_ = -1;
};

} // namespace engine
