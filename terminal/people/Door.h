#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

// A sliding door pair that opens while anything is inside its trigger volume.
class Door : public engine::Component, public engine::TriggerListener {
public:
    static constexpr float kMoveSeconds = 1.0F;

    int count = 0;
    engine::Ref<engine::SceneObject> doorLeft;
    engine::Ref<engine::SceneObject> doorRight;
    float openX = 3.0F;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Slide(float leftX, float rightX) const;
};

// A swinging door pair inside the terminal that opens while walkers (tagged "Vale" or "Customer") are
// inside its trigger volume.
class InsideDoor : public engine::Component, public engine::TriggerListener {
public:
    static constexpr float kSwingSeconds = 1.0F;

    int count = 0;
    engine::Ref<engine::SceneObject> doorLeft;
    engine::Ref<engine::SceneObject> doorRight;
    // Degrees.
    float openY = 90.0F;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static bool Counts(const engine::Collider& other);
    void Swing(float leftY, float rightY) const;
};
