/*
 * Sends the navigation agent to random spots around wherever it stands at that moment. OnUpdate
 * ends with success on arrival, or picks another spot when repeat is set. It also watches for an
 * agent that has hardly moved for too long and gives it a new spot.
 */
#include "terminal/agents/WanderGuard.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "terminal/agents/NavAgentSupport.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {

constexpr float kSmallestMinimum = 0.01F;

// Area names give bit positions, so each is shifted into a mask: index 2 becomes 4.
int WanderAreas() {
    return (1 << engine::NavMesh::GetAreaFromName("Walkable")) |
           (1 << engine::NavMesh::GetAreaFromName("Jump"));
}

} // namespace

glm::vec3 WanderGuard::DrawCandidate(const glm::vec3& origin, float minimum, float maximum,
                                     engine::Random& random) {
    const float minimumSquared = minimum * minimum;
    glm::vec3 offset{0.0F};
    // Drawing again keeps the spread even between the two distances, but the number of tries is
    // bounded because a minimum close to the maximum rejects nearly every draw.
    for (int draw = 0; draw < kCandidateDraws; ++draw) {
        offset = random.InsideUnitSphere() * maximum;
        if (glm::dot(offset, offset) >= minimumSquared) {
            return origin + offset;
        }
    }
    // The last draw was too short, so it is stretched to exactly the minimum; a zero offset has no
    // direction and goes along +X.
    const float length = glm::length(offset);
    const glm::vec3 direction = length > 0.0F ? offset / length : glm::vec3(1.0F, 0.0F, 0.0F);
    return origin + direction * minimum;
}

void WanderGuard::OnStart() {
    agent_ = NavAgentSupport::AgentOf(agent(), *this);
    engine::NavMeshAgent* walker = agent_.Get();
    if (!walker) {
        EndAction(false);
        return;
    }
    timeStuck = 0.0F;
    lastPosition = agentTransform().position();
    walker->SetSpeed(speed.value());
    Wander();
}

void WanderGuard::OnUpdate() {
    engine::NavMeshAgent* walker = agent_.Get();
    if (!walker) {
        EndAction(false);
        return;
    }
    if (!walker->pathPending() &&
        walker->remainingDistance() <= walker->stoppingDistance() + keepDistance.value()) {
        if (!repeat.value()) {
            EndAction(true);
            return;
        }
        Wander();
    }
    WatchForStuck(*walker);
}

// Only an unbroken row of short steps counts, since one longer step sets the time back to zero.
void WanderGuard::WatchForStuck(engine::NavMeshAgent& walker) {
    const glm::vec3 position = walker.transform().position();
    if (glm::distance(position, lastPosition) < kStuckStep) {
        timeStuck += world().time().deltaTime();
        if (timeStuck > kStuckSeconds) {
            Wander();
            // Gives the new spot a full waiting period before the agent can count as stuck again.
            timeStuck = 0.0F;
        }
    } else {
        timeStuck = 0.0F;
    }
    lastPosition = position;
}

void WanderGuard::OnStop() {
    NavAgentSupport::ClearPath(agent_.Get());
}

void WanderGuard::Wander() {
    engine::NavMeshAgent* walker = agent_.Get();
    if (!walker) {
        return;
    }
    const float maximumGiven = maxWanderDistance.value();
    // The inner max keeps the clamp's bounds in order. A minimum of 5 with a maximum of 3 gives 3
    // for both; a maximum of 0 gives 0.01 for both.
    const float minimum =
        std::clamp(minWanderDistance.value(), kSmallestMinimum, std::max(kSmallestMinimum, maximumGiven));
    const float maximum = std::max(maximumGiven, minimum);
    const glm::vec3 origin = walker->transform().position();
    const glm::vec3 candidate = DrawCandidate(origin, minimum, maximum, world().random());
    const engine::NavMeshHit hit =
        engine::NavMesh::SamplePosition(candidate, 2.0F * walker->height(), WanderAreas());
    // Without a surface point no request is sent, and the agent keeps the path it has.
    if (hit.hit) {
        walker->SetDestination(hit.position);
    }
}
