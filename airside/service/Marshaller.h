#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class GraphOwner;
class SceneObject;
} // namespace engine

class Aircraft;
class Spawner;

// The ground crew of the apron stands. Its graph asks the spawner for an aircraft, walks to the
// stand's work point and waves the aircraft in; the code here offers the operations the graph calls
// and tells the graph when the guided aircraft has arrived.
class Marshaller : public engine::Component {
public:
    static constexpr float kTweenSeconds = 0.2F;
    static constexpr const char* kWorkParameter = "Work";

    engine::Ref<engine::GraphOwner> fSMOwner;
    engine::Ref<engine::Animator> animator;
    engine::Ref<Spawner> spawner;
    engine::Ref<engine::SceneObject> waitPoint;
    // The aircraft it is guiding in.
    engine::Ref<Aircraft> aircraft;

    // Asks the spawner for an apron aircraft and sends the graph "OnProcessStarted"; none (and nothing
    // else) on the spawner's cooldown or when no stand is free.
    engine::Ref<Aircraft> SpawnAircraft();
    // The work point of the guided aircraft's stand.
    engine::Ref<engine::SceneObject> GetWorkPoint() const;
    void ToggleAnim(bool enb);
    // Turns to the target's orientation, the short way round.
    void Turn(engine::Ref<engine::SceneObject> target);
    void ToggleScale(bool enb);
    void SendEvent(std::string name);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnArrivedAtSpot();
    // Only the guided aircraft's arrivals concern the graph.
    void StopListening();
};
