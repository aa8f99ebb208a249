/*
 * Picks one live virtual camera each frame and writes its view to this object's transform and
 * Camera. LateUpdate prunes the tracked list, updates the live cameras, starts or advances a
 * blend, then applies the result. A blend runs from a fixed snapshot of the view to the chosen
 * camera's current state, so its target may keep moving.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times summed over a blend fall a hair short of its duration; this much short counts as done.
constexpr float kBlendEndTolerance = 1e-5F;

} // namespace

void CameraBrain::Awake() {
    for (VirtualCamera* camera : world().FindObjectsOfType<VirtualCamera>(true)) {
        if (camera->IsLive()) {
            NoteLive(*camera);
        } else {
            Track(*camera);
        }
    }
}

void CameraBrain::NoteLive(VirtualCamera& camera) {
    Track(camera).liveOrder = nextLiveOrder_++;
}

// Finds or adds the camera's entry, so each camera has one. The reference holds only until the
// list next grows; use it at once.
CameraBrain::Entry& CameraBrain::Track(VirtualCamera& camera) {
    const auto found = std::find_if(cameras_.begin(), cameras_.end(),
                                    [&](const Entry& entry) { return entry.camera.Get() == &camera; });
    if (found != cameras_.end()) {
        return *found;
    }
    return cameras_.emplace_back(Entry{Ref<VirtualCamera>(camera), 0});
}

bool CameraBrain::IsBlending() const {
    return blendDuration_ > 0.0F && blendElapsed_ < blendDuration_ - kBlendEndTolerance;
}

float CameraBrain::BlendWeight() const {
    if (!IsBlending()) {
        return 1.0F;
    }
    return EvaluateEase(defaultBlend.ease, blendElapsed_ / blendDuration_);
}

void CameraBrain::LateUpdate() {
    const float deltaTime = world().time().deltaTime();
    // Must come first: UpdateLiveCameras dereferences every entry without a check.
    std::erase_if(cameras_, [](const Entry& entry) { return !entry.camera; });
    VirtualCamera* best = UpdateLiveCameras(deltaTime);
    if (!best) {
        active_.Reset();
        // Ends any blend but leaves driven_ set, so the next live camera blends in from where the
        // view rests.
        blendDuration_ = 0.0F;
        return;
    }
    if (best != active_.Get()) {
        // The view is read back from the transform, so a switch in mid-blend continues from the
        // blended pose. Time is not advanced on this frame.
        SwitchTo(best, CurrentView());
    } else if (IsBlending()) {
        blendElapsed_ = std::min(blendElapsed_ + deltaTime, blendDuration_);
    }
    Apply(IsBlending() ? CameraState::Lerp(blendFrom_, best->State(), BlendWeight()) : best->State());
}

VirtualCamera* CameraBrain::UpdateLiveCameras(float deltaTime) {
    const Entry* best = nullptr;
    for (const Entry& entry : cameras_) {
        VirtualCamera& camera = *entry.camera.Get();
        if (!camera.IsLive()) {
            continue;
        }
        // Live cameras that lose the choice are updated too, which keeps their damping current for
        // a later switch.
        camera.UpdateState(deltaTime);
        // With priorities 10, 10 and 5 and live orders 3, 7 and 9, the second camera wins: order
        // matters only between equal priorities.
        if (!best || camera.priority > best->camera->priority ||
            (camera.priority == best->camera->priority && entry.liveOrder > best->liveOrder)) {
            best = &entry;
        }
    }
    return best ? best->camera.Get() : nullptr;
}

void CameraBrain::SwitchTo(VirtualCamera* next, const CameraState& current) {
    active_ = next;
    blendFrom_ = current;
    blendElapsed_ = 0.0F;
    // A duration of 0 makes IsBlending false at once, which is a cut; negative durations are
    // raised to 0.
    blendDuration_ = driven_ ? std::max(defaultBlend.duration, 0.0F) : 0.0F;
}

void CameraBrain::Apply(const CameraState& state) {
    transform().SetPosition(state.position);
    transform().SetRotation(state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = state.fieldOfView;
    }
    driven_ = true;
}

CameraState CameraBrain::CurrentView() const {
    CameraState view;
    view.position = transform().position();
    view.rotation = transform().rotation();
    if (const Camera* camera = GetComponent<Camera>()) {
        view.fieldOfView = camera->fieldOfView;
    }
    return view;
}

} // namespace engine
