/*
 * Arms a real-time deadline on Initialize and, on the first Animate at or past it, sets the ready
 * flag before invoking the listeners.
 */
#include "engine/services/PublisherService.h"

#include "engine/core/World.h"

namespace engine {

void PublisherService::Initialize(World& world) {
    initialized_ = true;
    pending_ = true;
    readyAt_ = world.time().realtimeSinceStartup() + readyDelaySeconds_;
}

void PublisherService::Animate(World& world) {
    if (!pending_ || world.time().realtimeSinceStartup() < readyAt_) {
        return;
    }
    pending_ = false;
    ready_ = true;
    onReady.Invoke();
}

} // namespace engine
