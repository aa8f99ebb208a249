/*
 * Turns finger taps into a decision on which panels to close. A tap that isn't over the UI becomes
 * a ray from the main camera, and the object it hits goes to OnWorldTapHit. From there everything
 * ends in HidePanelAllExcept, with or without a panel to spare.
 */
#include "framework/ui/MenuManager.h"

#include "economy/panel/PanelUI.h"
#include "economy/stations/Workstation.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"

void MenuManager::OnEnable() {
    if (auto* input = world().GetSystem<engine::InputSystem>()) {
        input->onFingerTap.Add<&MenuManager::OnFingerTap>(*this);
    }
}

void MenuManager::OnDisable() {
    if (auto* input = world().GetSystem<engine::InputSystem>()) {
        input->onFingerTap.Remove<&MenuManager::OnFingerTap>(*this);
    }
}

void MenuManager::OnFingerTap(const engine::Finger& finger) {
    // Without this, pressing a button on an open panel could also hit the world behind it and
    // close the panel.
    if (finger.IsOverUi()) {
        return;
    }
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera) {
        return;
    }
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(finger.screenPosition));
    // A ray that hits nothing changes nothing, so open panels stay open.
    if (hit) {
        OnWorldTapHit(hit->object.Get());
    }
}

void MenuManager::HidePanelAll() {
    HidePanelAllExcept(nullptr);
}

void MenuManager::HidePanelAllExcept(engine::Ref<PanelUI> targetPanel) {
    const PanelUI* target = targetPanel.Get();
    // The comparison below is between scene objects, so the spared panel is known by the object it
    // sits on. An empty reference leaves this null and spares none.
    const engine::SceneObject* skipped = target ? &target->sceneObject() : nullptr;
    for (engine::SceneObject* object : world().FindObjectsWithTag("Panel")) {
        if (object == skipped) {
            continue;
        }
        // The tag alone isn't enough: tagged objects without a PanelUI are passed over.
        if (PanelUI* panel = object->GetComponent<PanelUI>()) {
            panel->HidePanel();
        }
    }
}

void MenuManager::OnWorldTapHit(engine::SceneObject* hitObject) {
    if (!hitObject) {
        return;
    }
    if (hitObject->CompareTag("Workstation")) {
        // The tag is checked on the object that was hit, while the Workstation may sit on a
        // parent. If there is no station, the empty reference closes every panel.
        const Workstation* station = hitObject->GetComponentInParent<Workstation>(true);
        HidePanelAllExcept(station ? station->currentPanel : engine::Ref<PanelUI>{});
        return;
    }
    HidePanelAll();
}
