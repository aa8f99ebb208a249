#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

// The button panel of one expansion purchase: it shows a price and buys the next purchase in order.
class Purchaser : public engine::Component {
public:
    int purchaseIndex = 0;
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Text> priceText;

    void OnClick();

protected:
    void OnEnable() override;
};
