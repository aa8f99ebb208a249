#pragma once

#include "framework/events/SingletonComponent.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace engine {
class Canvas;
class Image;
class CutoutMask;
class MeshRenderer;
class RectTransform;
class SceneObject;
class Transform;
} // namespace engine

namespace VelmoraGame::TutorialSystem {

class TutorialText;

// The tutorial's presentation layer that the step checkers drive: a darkening overlay with an iris
// cut-out around a point of interest, a second overlay whose cut-out frames a UI button, a pointing
// cursor and the speech bubble.
class TutorialSystem : public Singleton::SingletonComponent<TutorialSystem> {
public:
    static constexpr glm::vec2 kIrisSize{250.0F, 250.0F};

    engine::Ref<engine::Canvas> tutorialCanvas;
    engine::Ref<engine::CutoutMask> irisShot;
    engine::Ref<engine::SceneObject> irisShotObject;
    engine::Ref<engine::CutoutMask> tutorialButton;
    engine::Ref<engine::SceneObject> tutorialButtonObject;
    engine::Ref<TutorialText> tutorialText;
    engine::Ref<engine::SceneObject> cursor;
    std::string defaultTutorialButtonSprite;

    void ToggleTutorialText(bool on);
    void SetTextPositon(float value);
    void ShowText(std::string text);

    void ToggleIrisShot(bool on);
    void IrisShot(engine::RectTransform& rectTransform);
    void IrisShot(const glm::vec3& worldPosition, const glm::vec2& size);
    void IrisShot(engine::MeshRenderer& meshRenderer);

    void ToggleTutorialButton(bool on);
    void TutorialButton(engine::RectTransform& rectTransform);

    void ToggleCursor(bool on);
    void SetCursorTarget(engine::RectTransform& rectTransform);
    void SetCursorTarget(const engine::Transform& transform);

protected:
    void Start() override;

private:
    static void SetActive(engine::SceneObject* object, bool on);
    // The cut-out's own shape image; none when the mask or its image is missing.
    static engine::Image* ShapeOf(engine::CutoutMask* mask);
};

} // namespace VelmoraGame::TutorialSystem
