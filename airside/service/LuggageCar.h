#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class SplineFollower;
} // namespace engine

class LayoutGroup3D;
class Luggage;
class ReservationSpotVehicle;

// The car of a luggage service: it loads a pile of bags, drives along a stand's luggage path, throws
// the bags into the aircraft and backs home along the same path.
class LuggageCar : public engine::Component {
public:
    static constexpr int kMinBags = 3;
    static constexpr int kMaxBagsExclusive = 11;
    static constexpr float kJumpPower = 20.0F;
    static constexpr float kJumpSeconds = 0.3F;
    static constexpr float kBagGapSeconds = 0.2F;

    // The template of one bag.
    std::string luggageTemplate;
    // True while the car is home and idle.
    bool isAvailable = true;
    engine::Ref<engine::SplineFollower> splineFollower;
    engine::Ref<LayoutGroup3D> layoutGroup3D;
    // The follower's authored speed.
    float defaultSpeed = 0.0F;
    std::vector<engine::Ref<Luggage>> luggages;

    // Loads a fresh pile and sets off along the stand's luggage path; false (and the car stays home)
    // when the stand has no such path.
    bool StartProcess(ReservationSpotVehicle& spot);
    void CreateLuggages();
    // The bags hop one after another onto the point and are gone.
    void TransferLuggages(engine::Ref<engine::SceneObject> point);
    void MultipleSpeed(float amount);

protected:
    void Start() override;

private:
    void DropLeftoverBags();
    Luggage* CreateBag(engine::SceneObject& pile);
};
