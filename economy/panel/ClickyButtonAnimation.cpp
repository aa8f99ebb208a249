/*
 * Swaps a button's sprite and the height of its content between a pressed and a default look, at
 * once and without a tween. Both looks go through Show.
 */
#include "economy/panel/ClickyButtonAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ClickyButtonAnimation::PressAnimationStart() {
    const engine::Button* button = _button.Get();
    if (!button || !button->interactable) {
        return;
    }
    Show(_pressed, _buttonContentTargetPosY);
}

void ClickyButtonAnimation::PressAnimationStop() {
    ResetButton();
}

// No interactable check here, so a button disabled while pressed still returns to its default
// look.
void ClickyButtonAnimation::ResetButton() {
    Show(_default, _buttonContentInitPosY);
}

// Image and content are optional and independent: a missing image still lets the content move.
void ClickyButtonAnimation::Show(const std::string& sprite, float contentY) {
    if (engine::Image* image = _img.Get()) {
        image->sprite = sprite;
    }
    engine::SceneObject* content = _buttonContentTransform.Get();
    if (!content) {
        return;
    }
    // Laid-out content rests at its anchors: its height is counted from there, not from the button's pivot.
    if (engine::RectTransform* rect = content->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, contentY});
        return;
    }
    glm::vec3 position = content->transform().localPosition();
    position.y = contentY;
    content->transform().SetLocalPosition(position);
}
