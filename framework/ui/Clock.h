#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

// An analogue clock in the scene: starts from the device's local time (or its authored time) and runs at
// clockSpeed, one second at most per frame.
class Clock : public engine::Component {
public:
    int hour = 0;
    int minutes = 0;
    int seconds = 0;
    float msecs = 0.0F;
    bool realTime = true;
    float clockSpeed = 1.0F;
    engine::Ref<engine::SceneObject> pointerHours;
    engine::Ref<engine::SceneObject> pointerMinutes;
    engine::Ref<engine::SceneObject> pointerSeconds;

protected:
    void Start() override;
    void Update() override;

private:
    void AdvanceOneSecond();
    void PlaceHands() const;
};

// Flips an image through its frames at framesPerSecond, on game time.
class SpriteSheetPlayer : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::vector<std::string> frames;
    float framesPerSecond = 10.0F;

protected:
    void Update() override;
};
