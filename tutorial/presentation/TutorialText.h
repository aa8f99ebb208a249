#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Text;
class Transform;
class Typewriter;
} // namespace engine

namespace VelmoraGame::TutorialSystem {

// The tutorial's speech bubble: a small circle that grows into a chat frame, and a label whose text a
// typewriter reveals letter by letter. The bubble travels up and down between two markers.
class TutorialText : public engine::Component {
public:
    static constexpr float kMoveSeconds = 0.2F;
    static constexpr float kCircleScale = 1.07F;
    static constexpr float kOpenSeconds = 0.5F;
    static constexpr float kCloseSeconds = 0.35F;

    std::vector<std::string> tutorialTexts;
    engine::Ref<engine::Text> mainText;
    int currentTextIndex = 0;
    engine::Ref<engine::Typewriter> typewriter;
    engine::Ref<engine::SceneObject> circleBubble;
    engine::Ref<engine::SceneObject> chatFrameBubble;
    engine::Ref<engine::SceneObject> textParent;
    engine::Ref<engine::RectTransform> topPositionReference;
    engine::Ref<engine::RectTransform> bottomPositionReference;

    // Moves the bubble to this fraction of the markers' vertical distance.
    void SetTextPositon(float value);
    void ShowNextText();
    void ShowTextByIndex(int index);
    void EnableBubble(bool on);

private:
    void Reveal(std::string text);
};

} // namespace VelmoraGame::TutorialSystem
