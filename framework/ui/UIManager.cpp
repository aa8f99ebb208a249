/*
 * Gathers the scene's canvas components, puts each into its start state and then lets bus events
 * or calls by name show and hide it. Enabling rebuilds the shared canvasObjects list, and both the
 * name lookup and OnDisable work from it, so this code picks up a canvas created later only at the
 * next OnEnable.
 */
#include "framework/ui/UIManager.h"

#include "engine/ui/Canvas.h"
#include "framework/events/EventManager.h"
#include "framework/ui/CanvasObject.h"

namespace VelmoraGame::UISystem {

using EventSystem::EventManager;

namespace {

void Subscribe(CanvasObject& entry) {
    for (const std::string& eventName : entry.eventNamesToActivate) {
        EventManager::StartListening(eventName, engine::Bind<&CanvasObject::ActivateCanvas>(entry));
    }
    for (const std::string& eventName : entry.eventNamesToDeactivate) {
        EventManager::StartListening(eventName, engine::Bind<&CanvasObject::DeactivateCanvas>(entry));
    }
}

// Has to mirror Subscribe name for name and method for method: an event list edited while the
// manager is enabled would leave a listener behind under the old name.
void Unsubscribe(CanvasObject& entry) {
    for (const std::string& eventName : entry.eventNamesToActivate) {
        EventManager::StopListening(eventName, engine::Bind<&CanvasObject::ActivateCanvas>(entry));
    }
    for (const std::string& eventName : entry.eventNamesToDeactivate) {
        EventManager::StopListening(eventName, engine::Bind<&CanvasObject::DeactivateCanvas>(entry));
    }
}

} // namespace

void UIManager::OnEnable() {
    CollectCanvasObjects();
    for (const auto& ref : canvasObjects) {
        // Dereferenced without a null check because CollectCanvasObjects has just dropped the
        // empty references.
        CanvasObject& entry = *ref.Get();
        entry.Init();
        if (entry.shouldStartActive) {
            entry.ActivateCanvas();
        } else {
            entry.DeactivateCanvas();
        }
        // Subscribing comes last, so these listeners can fire only after Init and the start state
        // have been applied.
        Subscribe(entry);
    }
}

void UIManager::OnDisable() {
    for (const auto& ref : canvasObjects) {
        // A canvas may have been destroyed between enabling and disabling.
        if (CanvasObject* entry = ref.Get()) {
            Unsubscribe(*entry);
        }
    }
}

void UIManager::CollectCanvasObjects() {
    const std::vector<CanvasObject*> found = world().FindObjectsOfType<CanvasObject>(true);
    canvasObjects.assign(found.begin(), found.end());
    std::size_t index = 0;
    while (index < canvasObjects.size()) {
        CanvasObject* entry = canvasObjects[index].Get();
        if (!entry || entry->IsDestroyRequested() || !entry->ResolveCanvas()) {
            // The index stays put after an erase: dropping slot 1 of three moves the third entry
            // into slot 1, which is examined next.
            canvasObjects.erase(canvasObjects.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        ++index;
    }
}

CanvasObject* UIManager::FindByName(const std::string& name) const {
    for (const auto& ref : canvasObjects) {
        if (CanvasObject* entry = ref.Get(); entry && entry->name == name) {
            return entry;
        }
    }
    // An unknown name comes back as null, and both callers then do nothing.
    return nullptr;
}

void UIManager::ActivateWithName(std::string name) {
    if (CanvasObject* entry = FindByName(name)) {
        entry->ActivateCanvas();
    }
}

void UIManager::DeactivateWithName(std::string name) {
    if (CanvasObject* entry = FindByName(name)) {
        entry->DeactivateCanvas();
    }
}

} // namespace VelmoraGame::UISystem
