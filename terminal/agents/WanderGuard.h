#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/ActionTask.h"
#include "engine/fsm/Param.h"

#include <glm/vec3.hpp>
#include <optional>

namespace engine {
class NavMeshAgent;
class Random;
} // namespace engine

// Sends the owner's navigation agent to random spots of the walkable surface, between the minimum
// and maximum wander distance away, again on each arrival (with repeat) and whenever it seems stuck.
class WanderGuard : public engine::ActionTask {
public:
    engine::Param<float> speed{4.0F};
    engine::Param<float> keepDistance{0.1F};
    engine::Param<float> minWanderDistance{5.0F};
    engine::Param<float> maxWanderDistance{20.0F};
    engine::Param<bool> repeat{true};

    // Moving less than this in a frame counts towards being stuck; longer than the stuck time, it
    // wanders elsewhere.
    static constexpr float kStuckStep = 0.1F;
    static constexpr float kStuckSeconds = 3.0F;
    // Draws of a candidate before the last one is stretched out to the minimum distance: with the
    // minimum at (or near) the maximum, a draw far enough away is (almost) never made.
    static constexpr int kCandidateDraws = 32;

    // A point at least minimum and at most maximum away from origin (the distances as the wander
    // step clamps them).
    static glm::vec3 DrawCandidate(const glm::vec3& origin, float minimum, float maximum,
                                   engine::Random& random);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStop() override;
    void OnPause() override { OnStop(); }

private:
    void Wander();
    void WatchForStuck(engine::NavMeshAgent& walker);

    engine::Ref<engine::NavMeshAgent> agent_;
    float timeStuck = 0.0F;
    glm::vec3 lastPosition{0.0F};
};
