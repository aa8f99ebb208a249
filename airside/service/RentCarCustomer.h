#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class GraphOwner;
class SceneObject;
} // namespace engine

class Car;

// The customer who takes a rental car: its graph walks it to the car, where it gets in, rides along
// unseen and starts the car's service steps.
class RentCarCustomer : public engine::Component {
public:
    static constexpr float kTweenSeconds = 0.2F;

    engine::Ref<engine::GraphOwner> fSMOwner;
    engine::Ref<engine::Animator> animator;
    // The car it is to take; set when it is spawned.
    engine::Ref<Car> car;

    void ArrivedCar();
    void SetParent(engine::Ref<engine::SceneObject> parent);
    void ToggleScale(bool enb);
    void Turn(engine::Ref<engine::SceneObject> target);
    void SendEvent(std::string name);

protected:
    void Start() override;
};
