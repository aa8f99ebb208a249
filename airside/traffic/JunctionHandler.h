#pragma once

#include "airside/traffic/JunctionTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SplineFollower;
class SplineNode;
struct SplineNodeConnection;
} // namespace engine

class Vehicle;

// Steers a vehicle through the road network: at every node its follower crosses, it switches onto the
// next path of its list when the node joins that path, and passes straight on otherwise.
class JunctionHandler : public engine::Component {
public:
    engine::Ref<Vehicle> vehicle;
    // Consumed from the front as the vehicle takes each branch.
    std::vector<JunctionTarget> junctionTargets;
    engine::Ref<engine::SplineFollower> follower;

    // Keeps a copy: taking branches never changes the caller's list.
    void SetTarget(const std::vector<JunctionTarget>& targets);
    // The next branch to take, or nothing.
    const JunctionTarget* GetNextPath() const;
    void OnNode(engine::SplineNode& node, const engine::SplineNodeConnection& crossed);
    void SwitchSpline(const engine::SplineNodeConnection& connection);
    // Reverses the vehicle if the target says so and crosses the target off the list.
    void ApplyPathEffects(JunctionTarget target);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
