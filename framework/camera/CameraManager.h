#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
class VirtualCamera;
} // namespace engine

namespace VelmoraGame::CameraSystem {

class CameraObject;

// Knows the scene's named virtual cameras and switches them by name, by camera and by bus event.
class CameraManager : public VelmoraGame::Singleton::SingletonComponent<CameraManager> {
public:
    std::vector<engine::Ref<CameraObject>> cameraObjects;
    // The camera last made current by name or by camera; bus events leave it alone.
    engine::Ref<CameraObject> currentCameraObject;

    // Switches the current camera off, then the first camera of that exact name on and makes it
    // current. Without a match the old entry stays current, although its camera is now off.
    bool ActivateWithName(std::string name);
    bool DeactivateWithName(std::string name);
    bool ActivateWithVirtualCamera(engine::Ref<engine::VirtualCamera> camera);
    bool DeactivateWithVirtualCamera(engine::Ref<engine::VirtualCamera> camera);
    // Until changed again.
    bool ShakeCurrentCamera(float shakingPower);
    // A name that no entry has does nothing; a null target clears it.
    void ChangeTarget(const std::string& name, engine::Transform* target);
    void ChangeLookAt(const std::string& name, engine::Transform* target);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectCameraObjects();
    void StartCameras();
    CameraObject* FindByName(const std::string& name) const;
    CameraObject* FindByCamera(const engine::VirtualCamera* camera) const;
    bool MakeCurrent(CameraObject* entry);
    static bool Deactivate(CameraObject* entry);
};

} // namespace VelmoraGame::CameraSystem
