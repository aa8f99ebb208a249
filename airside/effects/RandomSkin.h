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

    // Hides every look of the list and shows one chosen uniformly (none of an empty list).
    static void ShowOneOf(const std::vector<engine::Ref<engine::SceneObject>>& looks);

protected:
    void Start() override;
};
