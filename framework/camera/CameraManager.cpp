/*
 * Builds the list of camera entries when enabled, starts them, and then answers requests to
 * switch, shake or retarget them. Collecting must come before starting, which relies on the list
 * holding resolved entries only. Switching requests look an entry up by name or camera and pass it
 * to MakeCurrent or Deactivate, which report false when there was no match. Bus events call the
 * entries directly and so bypass the current entry kept here. Disabling removes the listeners and
 * forgets the current entry.
 */
#include "framework/camera/CameraManager.h"

#include "engine/camera/VirtualCamera.h"
#include "framework/camera/CameraObject.h"
#include "framework/events/EventManager.h"

namespace VelmoraGame::CameraSystem {

using EventSystem::EventManager;

namespace {

void Subscribe(CameraObject& entry) {
    for (const std::string& eventName : entry.eventNamesToActivate) {
        EventManager::StartListening(eventName, engine::Bind<&CameraObject::ActivateCamera>(entry));
    }
    for (const std::string& eventName : entry.eventNamesToDeactivate) {
        EventManager::StartListening(eventName, engine::Bind<&CameraObject::DeactivateCamera>(entry));
    }
}

// Rebuilds the same bindings from the event lists, so the lists must still hold the names they had
// at subscription for the listeners to be found.
void Unsubscribe(CameraObject& entry) {
    for (const std::string& eventName : entry.eventNamesToActivate) {
        EventManager::StopListening(eventName, engine::Bind<&CameraObject::ActivateCamera>(entry));
    }
    for (const std::string& eventName : entry.eventNamesToDeactivate) {
        EventManager::StopListening(eventName, engine::Bind<&CameraObject::DeactivateCamera>(entry));
    }
}

engine::SceneObject* OwnerOf(engine::Transform* target) {
    return target ? &target->Owner() : nullptr;
}

} // namespace

void CameraManager::OnEnable() {
    CollectCameraObjects();
    StartCameras();
}

void CameraManager::OnDisable() {
    for (const auto& ref : cameraObjects) {
        if (CameraObject* entry = ref.Get()) {
            Unsubscribe(*entry);
        }
    }
    currentCameraObject.Reset();
}

void CameraManager::CollectCameraObjects() {
    const std::vector<CameraObject*> found = world().FindObjectsOfType<CameraObject>(true);
    cameraObjects.assign(found.begin(), found.end());
    std::size_t index = 0;
    while (index < cameraObjects.size()) {
        CameraObject* entry = cameraObjects[index].Get();
        // An entry whose Awake found no camera has already asked for its own removal, so it is
        // dropped here in case the search still returns it.
        if (!entry || entry->IsDestroyRequested() || !entry->ResolveCamera()) {
            cameraObjects.erase(cameraObjects.begin() + static_cast<std::ptrdiff_t>(index));
            // Erasing moves the next entry into this index, so the index stays put.
            continue;
        }
        ++index;
    }
}

void CameraManager::StartCameras() {
    for (const auto& ref : cameraObjects) {
        CameraObject& entry = *ref.Get();
        entry.Init();
        if (entry.shouldStartActive) {
            entry.ActivateCamera();
            const CameraObject* current = currentCameraObject.Get();
            // Strictly greater, so the first of equals wins: with no current entry yet, starting
            // entries of priority 10, 20 and 20 leave the second current, while all three cameras
            // stay on.
            if (!current || entry.priority > current->priority) {
                currentCameraObject = &entry;
            }
        } else {
            entry.DeactivateCamera();
        }
        Subscribe(entry);
    }
}

// With duplicate names the first in list order is returned.
CameraObject* CameraManager::FindByName(const std::string& name) const {
    for (const auto& ref : cameraObjects) {
        if (CameraObject* entry = ref.Get(); entry && entry->name == name) {
            return entry;
        }
    }
    return nullptr;
}

CameraObject* CameraManager::FindByCamera(const engine::VirtualCamera* camera) const {
    if (!camera) {
        return nullptr;
    }
    for (const auto& ref : cameraObjects) {
        if (CameraObject* entry = ref.Get(); entry && entry->camera.Get() == camera) {
            return entry;
        }
    }
    return nullptr;
}

bool CameraManager::MakeCurrent(CameraObject* entry) {
    if (!entry) {
        return false;
    }
    entry->ActivateCamera();
    currentCameraObject = entry;
    return true;
}

// Leaves currentCameraObject alone, so a current camera switched off by name still receives later
// shakes.
bool CameraManager::Deactivate(CameraObject* entry) {
    if (!entry) {
        return false;
    }
    entry->DeactivateCamera();
    return true;
}

bool CameraManager::ActivateWithName(std::string name) {
    // Off before on, so asking for the camera that is already current ends with it on.
    Deactivate(currentCameraObject.Get());
    return MakeCurrent(FindByName(name));
}

bool CameraManager::DeactivateWithName(std::string name) {
    return Deactivate(FindByName(name));
}

bool CameraManager::ActivateWithVirtualCamera(engine::Ref<engine::VirtualCamera> camera) {
    Deactivate(currentCameraObject.Get());
    return MakeCurrent(FindByCamera(camera.Get()));
}

bool CameraManager::DeactivateWithVirtualCamera(engine::Ref<engine::VirtualCamera> camera) {
    return Deactivate(FindByCamera(camera.Get()));
}

bool CameraManager::ShakeCurrentCamera(float shakingPower) {
    CameraObject* current = currentCameraObject.Get();
    if (!current) {
        return false;
    }
    current->ShakeCamera(shakingPower);
    return true;
}

void CameraManager::ChangeTarget(const std::string& name, engine::Transform* target) {
    if (CameraObject* entry = FindByName(name); entry && entry->camera) {
        entry->camera->follow = OwnerOf(target);
    }
}

void CameraManager::ChangeLookAt(const std::string& name, engine::Transform* target) {
    if (CameraObject* entry = FindByName(name); entry && entry->camera) {
        entry->camera->lookAt = OwnerOf(target);
    }
}

} // namespace VelmoraGame::CameraSystem
