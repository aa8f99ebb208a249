#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// A small display row of one prize.
class RewardUI : public engine::Component {
public:
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> icon;

    void UpdateVisuals(const std::string& iconSprite, const std::string& description, int count);
};
