/*
 * Drives the navigation agent towards a goal that is looked up afresh each frame, so a moving
 * target is followed. OnStart settles the cases that need no walking, lets the subclass choose its
 * spot, then takes the first Step; OnUpdate repeats Step until it ends the action. Halt undoes on
 * stop or pause what the run set up.
 */
#include "terminal/agents/WalkActions.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "terminal/agents/NavAgentSupport.h"

#include <glm/geometric.hpp>

void WalkBase::OnStart() {
    // Forgets the previous run's request, so the first Step sends a destination even if the goal
    // has not moved.
    lastRequest.reset();
    animating_ = false;
    agent_ = NavAgentSupport::AgentOf(agent(), *this);
    const std::optional<glm::vec3> goal = TargetPosition();
    engine::NavMeshAgent* walker = agent_.Get();
    if (!walker || !goal) {
        EndAction(false);
        return;
    }
    walker->SetSpeed(speed.value());
    const float reach = Reach(*walker);
    // Measured to the target itself, not to the spot a subclass would choose, so WalkNear also
    // succeeds at once when its owner already stands by the target.
    if (NavAgentSupport::DistanceSquared(agentTransform().position(), *goal) <= reach * reach) {
        EndAction(true);
        return;
    }
    ChooseSpot(*goal);
    if (engine::Animator* animator = WalkAnimator()) {
        animator->SetBool(kWalkParameter, true);
        animating_ = true;
    }
    Step();
}

void WalkBase::OnUpdate() {
    Step();
}

void WalkBase::Step() {
    const std::optional<glm::vec3> goal = TargetPosition();
    engine::NavMeshAgent* walker = agent_.Get();
    if (!goal || !walker) {
        EndAction(false);
        return;
    }
    const glm::vec3 destination = Destination(*goal);
    // Compared with the last request and not the last frame, so a slow drift adds up until it
    // passes 0.00001 units and is sent.
    if (!lastRequest || NavAgentSupport::DistanceSquared(*lastRequest, destination) >= kSameRequestSquared) {
        if (!walker->SetDestination(destination)) {
            EndAction(false);
            return;
        }
        lastRequest = destination;
    }
    // Until the new path is ready, the remaining distance says nothing about this destination and
    // could pass for an arrival.
    if (walker->pathPending()) {
        return;
    }
    if (walker->remainingDistance() <= Reach(*walker)) {
        EndAction(true);
    }
}

void WalkBase::Halt() {
    NavAgentSupport::ClearPath(agent_.Get());
    lastRequest.reset();
    if (animating_) {
        if (engine::Animator* animator = WalkAnimator()) {
            animator->SetBool(kWalkParameter, false);
        }
        animating_ = false;
    }
}

engine::Animator* WalkBase::WalkAnimator() const {
    if (engine::Animator* chosen = overrideAnimator.value().Get()) {
        return chosen;
    }
    return agent().GetComponent<engine::Animator>();
}

// With a stopping distance of 0.5 and a keepDistance of 0.1, the walk counts as arrived at 0.6.
float WalkBase::Reach(const engine::NavMeshAgent& agent) const {
    return agent.stoppingDistance() + keepDistance.value();
}

std::optional<glm::vec3> Walk::TargetPosition() const {
    const engine::SceneObject* goal = target.value().Get();
    return goal ? std::optional<glm::vec3>(goal->transform().position()) : std::nullopt;
}

// The candidate lies within 2 units of the target and the surface point within 2 of the candidate,
// so the spot can be up to 4 units away.
void WalkNear::ChooseSpot(const glm::vec3& targetPosition) {
    const glm::vec3 candidate = targetPosition + world().random().InsideUnitSphere() * kNearRadius;
    const engine::NavMeshHit hit =
        engine::NavMesh::SamplePosition(candidate, kNearRadius, engine::NavMesh::AllAreas);
    const engine::SceneObject* goal = target.value().Get();
    randomPointIsLocal_ = hit.hit && goal;
    randomPoint = randomPointIsLocal_ ? goal->transform().InverseTransformPoint(hit.position)
                                      : candidate - targetPosition;
}

glm::vec3 WalkNear::Destination(const glm::vec3& targetPosition) const {
    const engine::SceneObject* goal = target.value().Get();
    if (randomPointIsLocal_ && goal) {
        return goal->transform().TransformPoint(randomPoint);
    }
    return targetPosition + randomPoint;
}
