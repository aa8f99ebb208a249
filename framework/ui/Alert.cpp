/*
 * Listens for an unlock only while enabled and answers by switching the icon on. Nothing here
 * switches it off again, and without an icon the event has no effect.
 */
#include "framework/ui/Alert.h"

#include "engine/core/SceneObject.h"
#include "framework/events/EventManager.h"

using VelmoraGame::EventSystem::EventManager;

void Alert::OnEnable() {
    EventManager::StartListening("OnNewAircraftUnlocked", engine::Bind<&Alert::OnNewAircraftUnlocked>(*this));
}

void Alert::OnDisable() {
    EventManager::StopListening("OnNewAircraftUnlocked", engine::Bind<&Alert::OnNewAircraftUnlocked>(*this));
}

void Alert::OnNewAircraftUnlocked() {
    if (engine::SceneObject* icon = warnIcon.Get()) {
        icon->SetActive(true);
    }
}
