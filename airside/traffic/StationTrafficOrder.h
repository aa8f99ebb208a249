#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class TrafficSafeControl;

// Lets the guarded points of one station take turns: only the point at the head of the queue may let
// its waiting car go; the others keep theirs stopped until they reach the head.
class StationTrafficOrder : public engine::Component {
public:
    // Guarded points with a waiting car, in the order they asked.
    std::vector<engine::Ref<TrafficSafeControl>> trafficSafeControls;

    void Requested(engine::Ref<TrafficSafeControl> point);
    void RequestedAccepted(engine::Ref<TrafficSafeControl> point);
    void Order();
};
