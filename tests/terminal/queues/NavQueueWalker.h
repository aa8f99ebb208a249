#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/Registration.h"
#include "engine/reflect/TypeRegistry.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace queuetest {

// A test walker standing in for a customer: the line's move message becomes the destination of the
// navigation agent on the same object, so the agent does the walking.
class NavQueueWalker : public engine::Component {
public:
    // Every place the line sent, in order.
    std::vector<glm::vec3> places;
    std::vector<std::string> events;
    // Places and exits the agent would not take.
    int refusals = 0;

    void MoveTo(glm::vec3 place) {
        places.push_back(place);
        WalkTo(place);
    }
    void SendEvent(std::string name) { events.push_back(std::move(name)); }

    void WalkTo(glm::vec3 target) {
        engine::NavMeshAgent* agent = GetComponent<engine::NavMeshAgent>();
        if (!agent || !agent->SetDestination(target)) {
            ++refusals;
        }
    }
};

inline void RegisterNavQueueWalker(engine::TypeRegistry& registry) {
    registry.Component<NavQueueWalker>("NavQueueWalker")
        .Operation("MoveTo", &NavQueueWalker::MoveTo)
        .Operation("SendEvent", &NavQueueWalker::SendEvent);
}

} // namespace queuetest
