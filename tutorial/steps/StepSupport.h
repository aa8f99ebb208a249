#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class VirtualCamera;
} // namespace engine

namespace VelmoraGame::TutorialSystem {

class TutorialSystem;

// Shared moves of the step checkers.
namespace steps {

// Activating a view's object makes the game camera move there; deactivating it returns.
void SetCameraActive(const engine::Ref<engine::VirtualCamera>& vCam, bool on);
TutorialSystem& Presentation();
// Iris and cursor on a 3D point of interest.
void PointAt(const engine::SceneObject& target);
// Cursor and button cut-out on a UI element.
void FrameButton(engine::RectTransform& button);
// Shows the button's object, then points at it and frames it.
void PresentButton(engine::Button& button);

} // namespace steps
} // namespace VelmoraGame::TutorialSystem
