#pragma once

#include "engine/core/Component.h"

namespace VelmoraGame::LevelSystem {

// The selector scene's one job: route to the tutorial while it is unfinished, else to the current level.
class LevelSelector : public engine::Component {
protected:
    void Awake() override;
};

} // namespace VelmoraGame::LevelSystem
