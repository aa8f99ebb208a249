#pragma once

#include "airside/service/GroundCrew.h"
#include "engine/core/Ref.h"

class Aircraft;
class Spawner;

// The ground crew of the apron stands. Its graph asks the spawner for an aircraft, walks to the
// stand's work point and waves the aircraft in; the code here offers the operations the graph calls
// and tells the graph when the guided aircraft has arrived.
class Marshaller : public GroundCrew {
public:
    engine::Ref<Spawner> spawner;
    // The aircraft it is guiding in.
    engine::Ref<Aircraft> aircraft;

    // Asks the spawner for an apron aircraft and sends the graph "OnProcessStarted"; none (and nothing
    // else) on the spawner's cooldown or when no stand is free.
    engine::Ref<Aircraft> SpawnAircraft();
    // The work point of the guided aircraft's stand.
    engine::Ref<engine::SceneObject> GetWorkPoint() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnArrivedAtSpot();
    // Only the guided aircraft's arrivals concern the graph.
    void StopListening();
};
