#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

// One bag on the luggage car; it shows one of its looks, drawn on its first frame.
class Luggage : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> luggages;

protected:
    void Start() override;
};
