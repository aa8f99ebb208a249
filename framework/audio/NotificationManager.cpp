/*
 * Logs how the start of notifications went and does nothing else with it.
 */
#include "framework/audio/NotificationManager.h"

#include "engine/core/Log.h"

#include <string>

void NotificationManager::OnInitialized(bool success) {
    engine::Log::Info(std::string("Notifications initialized: ") + (success ? "True" : "False"));
}
