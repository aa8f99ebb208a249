#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class VirtualCamera;
}

namespace VelmoraGame::CameraSystem {

// A named virtual camera that the camera manager switches on and off by name, by camera or by bus
// event, and shakes.
class CameraObject : public engine::Component {
public:
    // Blank takes the scene object's name.
    std::string name;
    // Not set: the first virtual camera on this object or below it.
    engine::Ref<engine::VirtualCamera> camera;
    bool shouldStartActive = false;
    int priority = 10;
    std::vector<std::string> eventNamesToActivate;
    std::vector<std::string> eventNamesToDeactivate;

    // Fills a blank name and an unset camera; whether a camera was found. The manager may collect
    // this entry before its creation hook runs, so both ask.
    bool ResolveCamera();
    void Init();
    void ActivateCamera();
    void DeactivateCamera();
    void ShakeCamera(float shakingPower);
    void ClearCameraShake();

protected:
    // Without any virtual camera the component removes itself.
    void Awake() override;

private:
    void SetCameraActive(bool active);
};

} // namespace VelmoraGame::CameraSystem
