#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"

#include <DetourCrowd.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Without avoidance an agent looks for no neighbours at all (Detour wants a positive range).
constexpr float kNoNeighbourRange = 1e-3F;

glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

// The turn about the up axis that faces the flat unit direction (x, z): the half angle from the sum
// of the facing (0, 1) and the direction, without the trigonometry of atan2 and angleAxis.
glm::quat YawTowards(const glm::vec2& direction) {
    const glm::vec2 half{1.0F + direction.y, direction.x};
    const float length = glm::length(half);
    if (length < 1e-6F) {
        return {0.0F, 0.0F, 1.0F, 0.0F}; // facing straight back
    }
    return {half.x / length, 0.0F, half.y / length, 0.0F};
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void NavMeshAgent::OnEnable() {
    if (NavSystem* system = NavSystem::TryCurrent()) {
        system->Register(*this);
    }
}

void NavMeshAgent::OnDisable() {
    if (NavSystem* system = NavSystem::TryCurrent()) {
        system->Unregister(*this);
    }
    slot_ = -1;
    hasDestination_ = false;
    endInCorners_ = false;
}

// Looked up on each call and not stored, since the crowd may be swapped for a larger one.
NavCrowd* NavMeshAgent::Crowd() const {
    NavSystem* system = NavSystem::TryCurrent();
    return system ? system->crowd() : nullptr;
}

unsigned char NavMeshAgent::TargetState() const {
    const NavCrowd* crowd = Crowd();
    return crowd && slot_ >= 0 ? crowd->agent(slot_).targetState
                               : static_cast<unsigned char>(DT_CROWDAGENT_TARGET_NONE);
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    NavCrowd* crowd = Crowd();
    if (!crowd || slot_ < 0 || !isActiveAndEnabled()) {
        Log::Warning("NavMeshAgent '" + sceneObject().Path() +
                     "': SetDestination needs an enabled agent standing on the navigation mesh.");
        return false;
    }
    return RequestDestination(*crowd, target);
}

// Snaps the target to the mesh and asks the crowd for a path there. The search reaches 1 unit
// sideways for radius 0.5 and 1.6 for radius 0.8. State changes only once the crowd has accepted,
// so a failed request keeps the former destination.
bool NavMeshAgent::RequestDestination(NavCrowd& crowd, const glm::vec3& target) {
    if (!Finite(target)) {
        return false;
    }
    const float across = std::max(2.0F * radius_, 1.0F);
    const glm::vec3 reach{across, std::max(height_, 0.1F), across};
    glm::vec3 nearest;
    const std::uint64_t polygon = crowd.mesh().FindNearest(target, reach, crowd.filter(filter_), nearest);
    if (polygon == 0 || !crowd.RequestMove(slot_, polygon, nearest)) {
        return false;
    }
    destination_ = nearest;
    hasDestination_ = true;
    endInCorners_ = false;
    remainingFrame_ = -1;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (NavCrowd* crowd = Crowd(); crowd && slot_ >= 0) {
        crowd->ResetMove(slot_);
    }
    hasDestination_ = false;
    endInCorners_ = false;
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    NavSystem* system = NavSystem::TryCurrent();
    if (!system || !isActiveAndEnabled() || !Finite(position)) {
        return false;
    }
    transform().SetPosition(position);
    return system->Replace(*this);
}

void NavMeshAgent::SetAreaMask(int mask) {
    areaMask_ = mask;
    if (NavCrowd* crowd = Crowd(); crowd && slot_ >= 0) {
        filter_ = crowd->FilterFor(mask);
    }
}

bool NavMeshAgent::pathPending() const {
    const unsigned char state = TargetState();
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Counts the waiting states too, because Detour already walks a partial path while the full one is
// planned; hasPath and pathPending can thus both hold.
bool NavMeshAgent::hasPath() const {
    const unsigned char state = TargetState();
    return state == DT_CROWDAGENT_TARGET_VALID || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_ || slot_ < 0) {
        return 0.0F;
    }
    const unsigned char state = TargetState();
    if (state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_FAILED) {
        return kInfinity;
    }
    if (!hasPath()) {
        return 0.0F;
    }
    if (endInCorners_) {
        return cornerLength_;
    }
    // With the end beyond the crowd's next few corners the whole path has to be measured, so the
    // result is kept for the rest of the frame; a step or a new request resets remainingFrame_.
    const int frame = world().time().frameCount();
    if (remainingFrame_ != frame) {
        remaining_ = Crowd()->PathLength(slot_);
        remainingFrame_ = frame;
    }
    return remaining_;
}

glm::vec3 NavMeshAgent::velocity() const {
    const NavCrowd* crowd = Crowd();
    return crowd && slot_ >= 0 ? Vec(crowd->agent(slot_).vel) : glm::vec3(0.0F);
}

glm::vec3 NavMeshAgent::PlacementExtents() const {
    const float across = std::max(2.0F * radius_, 0.5F);
    return {across, std::max(height_, 0.1F), across};
}

// Takes over a slot and puts the object there. A new slot knows no target, so a remembered
// destination is requested again, and forgotten if that fails. filter_ must already be an index of
// this crowd.
void NavMeshAgent::Stand(NavCrowd& crowd, int slot, const glm::vec3& position) {
    slot_ = slot;
    transform().SetPosition(position);
    // Read back, so that rounding in the transform does not pass for a move by something else.
    lastWritten_ = transform().position();
    endInCorners_ = false;
    remainingFrame_ = -1;
    if (hasDestination_ && !RequestDestination(crowd, destination_)) {
        hasDestination_ = false;
    }
}

void NavMeshAgent::Leave(NavCrowd& crowd) {
    crowd.Remove(slot_);
    slot_ = -1;
}

float NavMeshAgent::CrowdRadius() const {
    return std::max(radius_, kMinimumRadius);
}

// Until the path's end is among the corners the distance is unknown and the full speed holds. Then
// the limit is the speed from which the set acceleration can still stop in the distance left,
// sqrt(2 x acceleration x distance): at 8 with 0.5 left it is 2.83. With radius 0.5 and no
// stopping distance that lies within the slowdown of 1, so 5.66 is handed over and Detour's
// halving brings back 2.83.
float NavMeshAgent::CrowdMaxSpeed() const {
    if (!endInCorners_ || !hasDestination_) {
        return speed_;
    }
    const float toStop = cornerLength_ - stoppingDistance_;
    if (toStop <= kArrivalTolerance) {
        return 0.0F;
    }
    const float wanted = autoBraking_ ? std::min(speed_, std::sqrt(2.0F * acceleration_ * toStop)) : speed_;
    // Detour slows an agent within two radii of its goal by itself; undone here, so that the braking
    // above (which stops at the stopping distance) is the only one.
    const float slowDown = 2.0F * CrowdRadius();
    const float toGoal = std::max(cornerLength_, 1e-3F);
    return toGoal < slowDown ? wanted * slowDown / toGoal : wanted;
}

float NavMeshAgent::NeighbourRange(float radius) {
    // A neighbour counts from about a body width's gap on: walkers at a walking pace give way that late
    // well enough, and each neighbour seen (as each wall edge in range) costs every velocity tried.
    return std::max(radius * kNeighbourRangeInRadii, 1.0F);
}

dtCrowdAgentParams NavMeshAgent::CrowdParams(bool avoidance) const {
    dtCrowdAgentParams params{};
    params.radius = CrowdRadius();
    params.height = std::max(height_, 0.1F);
    params.maxAcceleration = std::max(acceleration_, 0.0F);
    params.maxSpeed = std::max(CrowdMaxSpeed(), 0.0F);
    params.collisionQueryRange = avoidance ? NeighbourRange(params.radius) : kNoNeighbourRange;
    // The corridor's shortcut only needs to reach past the next corner or two; a longer ray costs its
    // cast more.
    params.pathOptimizationRange = std::max(params.radius * 15.0F, 5.0F);
    params.separationWeight = 2.0F;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    if (ShortcutDue()) {
        params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    }
    if (avoidance) {
        params.updateFlags |= DT_CROWD_SEPARATION;
        // Detour's avoidance also keeps a radius from the mesh's edges, which the mesh already keeps:
        // near the end it would have the agent creep up to a destination by a wall.
        if (!FinalApproach()) {
            params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        }
    }
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = static_cast<unsigned char>(filter_);
    params.userData = nullptr;
    return params;
}

bool NavMeshAgent::ShortcutDue() const {
    return (world().time().frameCount() + slot_) % kShortcutInterval == 0;
}

void NavMeshAgent::BeforeStep(NavCrowd& crowd, bool avoidance) {
    crowd.SetParams(slot_, CrowdParams(avoidance));
}

bool NavMeshAgent::FinalApproach() const {
    return hasDestination_ && endInCorners_ && cornerLength_ <= stoppingDistance_ + 2.0F * CrowdRadius();
}

bool NavMeshAgent::MovedElsewhere() const {
    return glm::distance(transform().position(), lastWritten_) > kMovedTolerance;
}

void NavMeshAgent::AfterStep(NavCrowd& crowd, float seconds) {
    const dtCrowdAgent& agent = crowd.agent(slot_);
    const glm::vec3 position = Vec(agent.npos);
    transform().SetPosition(position);
    lastWritten_ = transform().position();
    if (updateRotation_) {
        TurnTowards(Vec(agent.vel), seconds);
    }
    remainingFrame_ = -1;
    endInCorners_ = false;
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        return;
    }
    glm::vec3 from = position;
    float length = 0.0F;
    for (int i = 0; i < agent.ncorners; ++i) {
        const glm::vec3 corner = Vec(&agent.cornerVerts[static_cast<std::size_t>(i) * 3]);
        length += glm::distance(from, corner);
        from = corner;
    }
    if (agent.ncorners == 0) {
        length = glm::distance(position, Vec(agent.corridor.getTarget()));
    }
    endInCorners_ = agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    cornerLength_ = length;
}

void NavMeshAgent::TurnTowards(const glm::vec3& direction, float seconds) {
    const glm::vec2 flat{direction.x, direction.z};
    const float lengthSquared = glm::dot(flat, flat);
    if (lengthSquared < 1e-4F || seconds <= 0.0F) {
        return;
    }
    const glm::quat target = YawTowards(flat / std::sqrt(lengthSquared));
    const glm::quat current = transform().rotation();
    const float cosHalf = std::min(std::abs(glm::dot(current, target)), 1.0F);
    const float step = glm::radians(std::max(angularSpeed_, 0.0F)) * seconds;
    // Compared as cosines of half the angles: most frames a walker turns less than its step allows.
    if (step >= glm::pi<float>() || cosHalf >= std::cos(0.5F * step)) {
        transform().SetRotation(target);
        return;
    }
    const float angle = 2.0F * std::acos(cosHalf);
    transform().SetRotation(glm::slerp(current, target, step / angle));
}

} // namespace engine
