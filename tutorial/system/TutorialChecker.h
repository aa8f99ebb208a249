#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/BindableEvent.h"

namespace VelmoraGame::TutorialSystem {

// Lets a scene object react at start when the main tutorial was finished before.
class TutorialChecker : public engine::Component {
public:
    engine::BindableEvent<> onTutorialFinished;

protected:
    void Start() override;
};

} // namespace VelmoraGame::TutorialSystem
