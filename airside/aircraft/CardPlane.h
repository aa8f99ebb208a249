#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class CardPlaneSO;

// One card of the collection screen: the model's picture and name, locked or unlocked, and how far its
// count has got towards the next unlock.
class CardPlane : public engine::Component {
public:
    CardPlaneSO* cardPlaneSO = nullptr;
    engine::Ref<engine::SceneObject> lockedObject;
    engine::Ref<engine::SceneObject> unlockedObject;
    // A filled image.
    engine::Ref<engine::Image> slider;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> countText;

    void Render();
    void ToggleActivate(bool enb);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
