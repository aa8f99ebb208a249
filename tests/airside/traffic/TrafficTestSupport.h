#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"

#include <glm/vec3.hpp>
#include <string>

// Straight roads, cars with bodies and look-ahead volumes, built in code for the traffic tests.
namespace traffictest {

inline engine::SplinePath& MakeRoad(engine::World& world, const std::string& name, const glm::vec3& from,
                                    const glm::vec3& to) {
    auto* road = world.CreateObject(name).AddComponent<engine::SplinePath>();
    road->SetPoints({from, to});
    return *road;
}

inline engine::BoxCollider& AddBox(engine::SceneObject& object, const glm::vec3& size, bool isTrigger,
                                   const glm::vec3& center = glm::vec3(0.0F)) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = isTrigger;
    return *box;
}

// A car on a road: a follower and a 1 x 1 x 2 body with the given tag.
inline engine::SplineFollower& MakeCar(engine::World& world, const std::string& name,
                                       engine::SplinePath& road, double percent, float speed,
                                       const std::string& tag = "Car") {
    engine::SceneObject& car = world.CreateObject(name);
    car.SetTag(tag);
    auto* follower = car.AddComponent<engine::SplineFollower>();
    follower->SwitchPath(&road, percent);
    follower->SetSpeed(speed);
    AddBox(car, {1.0F, 1.0F, 2.0F}, false);
    return *follower;
}

// Something standing in the road with a car's body.
inline engine::SceneObject& MakeObstacle(engine::World& world, const std::string& name,
                                         const glm::vec3& position, const std::string& tag = "Car") {
    engine::SceneObject& obstacle = world.CreateObject(name);
    obstacle.SetTag(tag);
    obstacle.transform().SetPosition(position);
    AddBox(obstacle, glm::vec3(1.0F), false);
    return obstacle;
}

// A child volume reaching from inside the car's body to 4.5 units ahead of its centre; taps go through it.
template <class System>
System& AddLookAhead(engine::SplineFollower& car) {
    engine::SceneObject& volume = car.world().CreateObject(car.sceneObject().name() + "LookAhead");
    volume.transform().SetParent(&car.transform(), false);
    volume.SetLayer(engine::LayerMask::kIgnoreRaycastLayer);
    AddBox(volume, {1.0F, 1.0F, 4.0F}, true, {0.0F, 0.0F, 2.5F});
    return *volume.AddComponent<System>();
}

} // namespace traffictest
