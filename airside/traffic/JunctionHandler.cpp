/*
 * Steers a follower along a list of branches that is used up from the front. While enabled, it
 * listens to the follower's node event and looks among the node's connections for the front
 * target's path. On a match the follower switches, the vehicle reverses if the target says so, and
 * the target is removed. A target that no crossed node offers stays in front, and those behind it
 * wait.
 */
#include "airside/traffic/JunctionHandler.h"

#include "airside/vehicles/Vehicle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineNode.h"
#include "engine/spline/SplinePath.h"

#include <algorithm>

void JunctionHandler::Awake() {
    // OnEnable and OnDisable subscribe through this reference, so it has to be set before them.
    follower = GetComponent<engine::SplineFollower>();
}

void JunctionHandler::OnEnable() {
    if (engine::SplineFollower* own = follower.Get()) {
        own->onNode.Add<&JunctionHandler::OnNode>(*this);
    }
}

void JunctionHandler::OnDisable() {
    if (engine::SplineFollower* own = follower.Get()) {
        own->onNode.Remove<&JunctionHandler::OnNode>(*this);
    }
}

void JunctionHandler::SetTarget(const std::vector<JunctionTarget>& targets) {
    junctionTargets = targets;
}

const JunctionTarget* JunctionHandler::GetNextPath() const {
    return junctionTargets.empty() ? nullptr : &junctionTargets.front();
}

// A plain bend (one connection) is never a junction, even on the target path.
void JunctionHandler::OnNode(engine::SplineNode& node, const engine::SplineNodeConnection& /*crossed*/) {
    const std::vector<engine::SplineNodeConnection>& connections = node.connections();
    if (connections.size() < 2) {
        return;
    }
    for (const engine::SplineNodeConnection& connection : connections) {
        const JunctionTarget* next = GetNextPath();
        if (next && connection.path == next->splinePath) {
            // next points into junctionTargets, so a list replaced during the switch could leave
            // it dangling.
            const JunctionTarget taken = *next;
            SwitchSpline(connection);
            ApplyPathEffects(taken);
            // One crossing takes one branch at most, even if the new front target joins this node
            // too.
            return;
        }
    }
}

void JunctionHandler::SwitchSpline(const engine::SplineNodeConnection& connection) {
    if (engine::SplineFollower* own = follower.Get()) {
        own->SwitchTo(connection);
    }
}

void JunctionHandler::ApplyPathEffects(JunctionTarget target) {
    if (target.ToggleDirection) {
        if (Vehicle* reversed = vehicle.Get()) {
            reversed->ToggleDirection();
        } else {
            // A missing vehicle is only logged; the target is still crossed off below.
            engine::Log::Error("JunctionHandler '" + sceneObject().Path() +
                               "' has no vehicle to reverse at its junction.");
        }
    }
    // Only the first entry with the same path and flag goes: taking A from A, B, A leaves B, A.
    const auto taken =
        std::find_if(junctionTargets.begin(), junctionTargets.end(), [&](const JunctionTarget& t) {
            return t.splinePath == target.splinePath && t.ToggleDirection == target.ToggleDirection;
        });
    if (taken != junctionTargets.end()) {
        junctionTargets.erase(taken);
    }
}
