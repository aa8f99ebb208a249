#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
class CanvasGroup;
class RectTransform;
struct Rect;
} // namespace engine

// Keeps a world-space label the same size on screen while the camera zooms by field of view.
class MaintainCanvasScale : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    // Kept for authored data; the scaling follows the field of view alone.
    float baseDistance = 100.0F;
    float defaultScale = 0.01F;

protected:
    void Start() override;
    void LateUpdate() override;
};

// Turns a world-space label to face the way the main camera looks.
class LookAtCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // What the last turn was worked out from: while the camera and the label's parent keep their world
    // matrices (by version) and the label its place and turn, turning again gives the same rotation.
    struct Turn {
        engine::ObjectId camera;
        std::uint64_t cameraVersion = 0;
        engine::ObjectId parent;
        std::uint64_t parentVersion = 0;
        glm::vec3 localPosition{0.0F};
        glm::quat localRotation{0.0F, 0.0F, 0.0F, 0.0F};
    };
    bool TurnHolds(const engine::Camera& camera) const;
    Turn lastTurn_;
};

// Keeps a world-space label clear of the screen's edges and of the interface along the top and the
// bottom: a label that would be cut off or slide under a bar is nudged back into view, and one that
// would have to move further than maxShift fades out, since what it names is then out of view.
class KeepLabelInView : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    // Not set: the RectTransform of this object.
    engine::Ref<engine::RectTransform> label;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Screen-space elements along the top and along the bottom of the screen.
    std::vector<engine::Ref<engine::RectTransform>> topBar;
    std::vector<engine::Ref<engine::RectTransform>> bottomBar;
    // Fractions of the screen's width and height.
    float edgeMargin = 0.015F;
    float maxShift = 0.12F;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Rect SafeArea(const engine::Camera& camera) const;
    engine::Rect ScreenRect(const engine::Camera& camera, engine::RectTransform& rect) const;
    void SetAlpha(float alpha);

    glm::vec3 anchor_{0.0F};
};
