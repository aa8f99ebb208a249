#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

// Shows one of its skins, picked at random on the first frame.
class RandomSkin : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> skins;

protected:
    void Start() override;
};
