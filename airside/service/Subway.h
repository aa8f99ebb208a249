#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {
class SceneObject;
}

// The subway entrance: brings one passenger into the terminal on a random timer, whenever the
// passenger spawner has room then.
class Subway : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> spawnPoints;
    glm::vec2 spawnInterval{0.0F};
    float spawnTimer = 0.0F;

protected:
    void Start() override;
    void Update() override;

private:
    static constexpr const char* kRandomStream = "Subway";

    float DrawInterval();
    void SpawnPassenger();
};
