#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

class Aircraft;
class Workstation;

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class VirtualCamera;
class World;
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
// The first aircraft found that has not left yet, serving the station when one is given: others (an
// earlier one taking off, one at another station) may be about as well.
Aircraft* FindAircraft(const engine::World& world, const Workstation* station);

} // namespace steps
} // namespace VelmoraGame::TutorialSystem
