#include "tutorial/system/TutorialSystem.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Typewriter.h"
#include "framework/util/ExtensionMethods.h"
#include "tutorial/presentation/TutorialHand.h"
#include "tutorial/presentation/TutorialText.h"

namespace VelmoraGame::TutorialSystem {
namespace {

// The main camera's screen point of a world position, at depth 0 (screen-space canvases take screen
// pixels as world positions).
glm::vec3 ScreenPointOf(const engine::World& world, const glm::vec3& worldPosition) {
    const engine::Camera* camera = engine::Camera::main(world);
    if (!camera) {
        return glm::vec3(0.0F);
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
    return {screen.x, screen.y, 0.0F};
}

// Where an element's centre shows: its own pixels on a screen-space canvas, through the camera on a
// canvas in the world (a station's collect button stands at its vault).
glm::vec3 ShownCentreOf(const engine::World& world, engine::RectTransform& rect) {
    const auto* canvas = rect.sceneObject().GetComponentInParent<engine::Canvas>();
    if (canvas && !canvas->isScreenSpace()) {
        const auto corners = rect.WorldCorners();
        return ScreenPointOf(world, (corners[0] + corners[2]) * 0.5F);
    }
    const engine::Rect area = rect.WorldRect();
    return {area.center().x, area.center().y, 0.0F};
}

// A button's look is its own image; a plain image's is itself.
const engine::Image* LookOf(const engine::SceneObject& target) {
    if (const auto* button = target.GetComponent<engine::Button>()) {
        if (const auto* image = dynamic_cast<const engine::Image*>(button->targetGraphic.Get())) {
            return image;
        }
    }
    return target.GetComponent<engine::Image>();
}

} // namespace

void TutorialSystem::Start() {
    if (const engine::Image* shape = ShapeOf(tutorialButton.Get())) {
        defaultTutorialButtonSprite = shape->sprite;
    }
}

engine::Image* TutorialSystem::ShapeOf(engine::CutoutMask* mask) {
    return mask ? mask->GetComponent<engine::Image>() : nullptr;
}

void TutorialSystem::SetActive(engine::SceneObject* object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}

void TutorialSystem::ToggleTutorialText(bool on) {
    if (TutorialText* text = tutorialText.Get()) {
        text->sceneObject().SetActive(on);
    }
}

void TutorialSystem::SetTextPositon(float value) {
    if (TutorialText* text = tutorialText.Get()) {
        text->SetTextPositon(value);
    }
}

void TutorialSystem::ShowText(std::string text) {
    if (TutorialText* bubble = tutorialText.Get()) {
        if (engine::Typewriter* typewriter = bubble->typewriter.Get()) {
            typewriter->ShowText(std::move(text));
        }
    }
}

void TutorialSystem::ToggleIrisShot(bool on) {
    SetActive(irisShotObject.Get(), on);
}

void TutorialSystem::IrisShot(engine::RectTransform& rectTransform) {
    if (engine::CutoutMask* iris = irisShot.Get()) {
        iris->SetFitTarget(&rectTransform);
    }
}

void TutorialSystem::IrisShot(const glm::vec3& worldPosition, const glm::vec2& size) {
    engine::CutoutMask* iris = irisShot.Get();
    if (!iris) {
        return;
    }
    iris->fitTarget = {};
    engine::RectTransform& rect = engine::RequireRectTransform(iris->sceneObject());
    rect.transform().SetPosition(ScreenPointOf(world(), worldPosition));
    rect.SetSize(size);
    rect.Place();
}

void TutorialSystem::IrisShot(engine::MeshRenderer& meshRenderer) {
    engine::CutoutMask* iris = irisShot.Get();
    const engine::Canvas* canvas = tutorialCanvas.Get();
    if (!iris || !canvas) {
        return;
    }
    iris->fitTarget = {};
    const engine::Rect area = ExtensionMethods::GetRect(*canvas, meshRenderer.sceneObject());
    engine::RectTransform& rect = engine::RequireRectTransform(iris->sceneObject());
    rect.SetAnchoredPosition(area.center());
    rect.SetSize(area.size());
}

void TutorialSystem::ToggleTutorialButton(bool on) {
    SetActive(tutorialButtonObject.Get(), on);
}

void TutorialSystem::TutorialButton(engine::RectTransform& rectTransform) {
    engine::CutoutMask* hole = tutorialButton.Get();
    if (!hole) {
        return;
    }
    hole->SetFitTarget(&rectTransform);
    engine::Image* shape = ShapeOf(hole);
    if (!shape) {
        return;
    }
    if (const engine::Image* look = LookOf(rectTransform.sceneObject())) {
        shape->sprite = look->sprite;
        shape->pixelsPerUnitMultiplier = look->pixelsPerUnitMultiplier;
    } else {
        shape->sprite = defaultTutorialButtonSprite;
        shape->pixelsPerUnitMultiplier = 1.0F;
    }
}

void TutorialSystem::ToggleCursor(bool on) {
    engine::SceneObject* pointer = cursor.Get();
    SetActive(pointer, on);
    if (!on || !pointer) {
        return;
    }
    // The cursor's hand taps on the spot while it is shown.
    if (auto* hand = pointer->GetComponentInChildren<TutorialHand>()) {
        hand->ClickAnimation(hand->transform().localPosition());
    }
}

void TutorialSystem::SetCursorTarget(engine::RectTransform& rectTransform) {
    if (engine::SceneObject* pointer = cursor.Get()) {
        pointer->transform().SetPosition(ShownCentreOf(world(), rectTransform));
    }
}

void TutorialSystem::SetCursorTarget(const engine::Transform& transform) {
    if (engine::SceneObject* pointer = cursor.Get()) {
        pointer->transform().SetPosition(ScreenPointOf(world(), transform.position()));
    }
}

} // namespace VelmoraGame::TutorialSystem
