/*
 * Passes the address to the system browser, or just logs it when the world has no browser system.
 */
#include "framework/ui/PrivacyPolicy.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/SystemBrowser.h"

void PrivacyPolicy::OpenUrl(std::string url) {
    if (engine::SystemBrowser* browser = world().GetSystem<engine::SystemBrowser>()) {
        browser->Open(url);
        return;
    }
    engine::Log::Info("PrivacyPolicy: no browser in this run; not opening " + url);
}
