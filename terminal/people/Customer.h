#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Value.h"

#include <string>

namespace engine {
class Animator;
class GraphOwner;
class NavMeshAgent;
class SceneObject;
} // namespace engine

class CarStation;
class ToiletController;

// A walker served by a station other than the aircraft: a toilet user or a traveller who takes a taxi.
// The station that takes it on tells its graph through SetController.
class Customer : public engine::Component {
public:
    static constexpr float kVisibleScale = 0.25F;
    static constexpr float kAppearSeconds = 0.5F;
    static constexpr float kTurnSeconds = 0.1F;
    static constexpr float kDismissScale = 5.0F;
    static constexpr float kDismissSeconds = 1.0F;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GraphOwner> fsmOwner;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<ToiletController> toiletController;
    engine::Ref<CarStation> taxiStation;

    // "Toilet" to the graph; with no controller the customer grows away and is destroyed.
    void SetController(engine::Ref<ToiletController> controller);
    // "Taxi" to the graph; with no station the customer grows away and is destroyed.
    void SetController(engine::Ref<CarStation> station);
    void RotateTo(engine::Ref<engine::SceneObject> target);
    // Also the receiver of a queue line's "SendEvent" message.
    void SendEvent(std::string name);
    void SendEvent(std::string name, const engine::Value& value);

protected:
    void Start() override;

private:
    void Dismiss();
};
