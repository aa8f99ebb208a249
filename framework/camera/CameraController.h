#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

namespace engine {
class SceneObject;
class VirtualCamera;
} // namespace engine

namespace VelmoraGame::CameraSystem {

// Keeps the audio listener on the point of the ground the main virtual camera looks at, so that
// sounds are heard from where the player is looking.
class CameraController : public VelmoraGame::Singleton::SingletonComponent<CameraController> {
public:
    engine::Ref<engine::VirtualCamera> cam;
    // The object that carries the audio listener.
    engine::Ref<engine::SceneObject> audioListener;

    // How far the listener ray reaches at a field of view: 100 at 45 degrees, 250 at 20, linear and
    // extrapolated (nothing is reached from about 61.7 degrees up).
    static float RayLength(float fieldOfView);

protected:
    void Update() override;
};

} // namespace VelmoraGame::CameraSystem
