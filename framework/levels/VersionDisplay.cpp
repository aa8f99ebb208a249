/*
 * Loads the build information at start, logs it, and writes it to the label if one is set; when
 * the resource is missing, it warns and leaves the label's text alone.
 */
#include "framework/levels/VersionDisplay.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/levels/BuildInfo.h"

void VersionDisplay::Start() {
    const BuildInfo* info = world().assets().LoadResource<BuildInfo>("BuildInfo");
    if (!info) {
        engine::Log::Warning("BuildInfo not found.");
        return;
    }
    engine::Log::Info("Version: " + info->version + ", Build: " + info->buildNumber);
    if (engine::Text* label = _versionText.Get()) {
        label->text = "v" + info->version + "(" + info->buildNumber + ")";
    }
}
