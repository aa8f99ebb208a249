/*
 * Holds the splash scene until the publisher service reports ready, then loads the scene after it
 * in the build list.
 */
#include "framework/levels/SplashScreen.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/PublisherService.h"

namespace VelmoraGame::LevelSystem {

void SplashScreen::Awake() {
    auto* service = world().GetSystem<engine::PublisherService>();
    if (!service) {
        engine::Log::Error("SplashScreen: the publisher service is not available; the splash stays.");
        return;
    }
    // Subscribed before Initialize, so a service that reports ready during that call is still
    // heard.
    service->onReady.Add<&SplashScreen::OnServiceReady>(*this);
    service->Initialize(world());
}

void SplashScreen::OnServiceReady() {
    world().scenes().LoadScene(world().scenes().activeScene().buildIndex() + 1);
}

} // namespace VelmoraGame::LevelSystem
