#pragma once

#include "engine/core/Component.h"

namespace VelmoraGame::LevelSystem {

// Starts the publisher's service and moves on to the next scene once it reports ready.
class SplashScreen : public engine::Component {
protected:
    void Awake() override;

private:
    void OnServiceReady();
};

} // namespace VelmoraGame::LevelSystem
