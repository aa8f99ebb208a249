/*
 * Queues points in the order they ask and has the one at the head run its check after each request
 * or acceptance.
 */
#include "airside/traffic/StationTrafficOrder.h"

#include "airside/traffic/TrafficSafeControl.h"

#include <algorithm>

void StationTrafficOrder::Requested(engine::Ref<TrafficSafeControl> point) {
    // A point that asks again keeps its place instead of being queued twice.
    if (std::find(trafficSafeControls.begin(), trafficSafeControls.end(), point) ==
        trafficSafeControls.end()) {
        trafficSafeControls.push_back(point);
    }
    Order();
}

void StationTrafficOrder::RequestedAccepted(engine::Ref<TrafficSafeControl> point) {
    std::erase(trafficSafeControls, point);
    Order();
}

// A point destroyed while queued must not hold up the others.
void StationTrafficOrder::Order() {
    std::erase_if(trafficSafeControls, [](const engine::Ref<TrafficSafeControl>& point) { return !point; });
    if (!trafficSafeControls.empty()) {
        trafficSafeControls.front()->Check();
    }
}
