/*
 * Connects a toggle to its settings manager and shows its state as text.
 */
#include "framework/audio/SettingsToggle.h"

#include "engine/ui/Text.h"
#include "framework/audio/SettingsManager.h"

void SettingsToggle::Initialize(SettingsManager& settingsManager) {
    // Set before loading, because LoadState already reads through this manager.
    _settingsManager = settingsManager;
    LoadState();
}

void SettingsToggle::ShowLabel(std::string_view label) {
    if (engine::Text* text = toggleText.Get()) {
        text->SetText(std::string(label));
    }
}
