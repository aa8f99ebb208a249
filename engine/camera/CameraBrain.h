#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <vector>

namespace engine {

class VirtualCamera;

// How the view moves from one virtual camera to the next; a duration of 0 or less cuts.
struct CameraBlend : Record {
    Ease ease = Ease::InOutSine;
    float duration = 2.0F;
};

// Drives the Camera on its own object from the virtual cameras, after every frame's updates and
// animations: the live virtual camera of highest priority (ties: the one made live last) proposes the
// view; when that choice changes, the view blends from where the camera is to the new proposal. With
// no live virtual camera the camera stays where it is. Blends run in game time.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;

    // The virtual camera driving the view now, or nothing.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const;
    // The blend's eased weight of the new camera: 1 when no blend runs.
    float BlendWeight() const;

    // Called by virtual cameras when they become live, so that the last one made live wins a tie.
    void NoteLive(VirtualCamera& camera);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Entry {
        Ref<VirtualCamera> camera;
        std::uint64_t liveOrder = 0;
    };

    Entry& Track(VirtualCamera& camera);
    VirtualCamera* UpdateLiveCameras(float deltaTime);
    void SwitchTo(VirtualCamera* next, const CameraState& current);
    void Apply(const CameraState& state);
    CameraState CurrentView() const;

    std::vector<Entry> cameras_;
    std::uint64_t nextLiveOrder_ = 1;
    Ref<VirtualCamera> active_;
    CameraState blendFrom_;
    float blendElapsed_ = 0.0F;
    float blendDuration_ = 0.0F;
    // Whether this brain has driven the camera yet: the first camera cuts in.
    bool driven_ = false;
};

} // namespace engine
