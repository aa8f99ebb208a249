#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class GraphOwner;
class SceneObject;
} // namespace engine

// What every member of the ground crew offers its graph: its animator and wait point on the
// blackboard, and the small moves every crew graph uses. The members themselves add their jobs.
class GroundCrew : public engine::Component {
public:
    static constexpr float kTweenSeconds = 0.2F;
    static constexpr const char* kWorkParameter = "Work";

    engine::Ref<engine::GraphOwner> fSMOwner;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> waitPoint;

    // Sets the animator's "Work" flag.
    void ToggleAnim(bool enb);
    // Turns to the target's orientation, the short way round.
    void Turn(engine::Ref<engine::SceneObject> target);
    void ToggleScale(bool enb);
    // Sends the event to the crew member's own graph, with the crew member as sender.
    void SendEvent(std::string name);

protected:
    GroundCrew() = default;

    // Gives the graph "animator" and "waitPoint" and starts it.
    void StartCrewGraph();
};
