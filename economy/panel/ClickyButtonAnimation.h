#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class Image;
} // namespace engine

// The pressed look of a button: another sprite, and its content pushed down.
class ClickyButtonAnimation : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _img;
    std::string _default;
    std::string _pressed;
    engine::Ref<engine::SceneObject> _buttonContentTransform;
    float _buttonContentInitPosY = 0.0F;
    float _buttonContentTargetPosY = 0.0F;

    void PressAnimationStart();
    void PressAnimationStop();
    void ResetButton();

private:
    void Show(const std::string& sprite, float contentY);
};
