#pragma once

namespace engine {

class Scene;
class World;

// A platform module that takes part in the frame (physics, tweens, rendering, ...). Each hook runs at
// its place in the frame order.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual const char* Name() const = 0;
    // At the start of each frame, before any component hook (input).
    virtual void BeginFrame(World&) {}
    // After the components' FixedUpdate, once per fixed step.
    virtual void FixedStep(World&) {}
    // After routines resume, before LateUpdate.
    virtual void Animate(World&) {}
    virtual void Render(World&) {}
    virtual void SceneLoaded(World&, Scene&) {}
};

} // namespace engine
