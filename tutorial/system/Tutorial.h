#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/Record.h"

#include <string>
#include <vector>

namespace VelmoraGame::TutorialSystem {

class TutorialStepChecker;

// One step of a tutorial: the checker that watches it and what the speech bubble says meanwhile.
struct Tutorial : engine::Record {
    // Empty hides the bubble for this step.
    std::string message;
    engine::Ref<TutorialStepChecker> stepChecker;
    // Authored, unused by the system.
    bool bottomText = false;
    // Height of the bubble, as a fraction of its travel.
    float textPosition = 0.75F;
};

// An authored tutorial: its key and its steps in order.
struct TutorialData : engine::Record {
    std::string key;
    std::vector<Tutorial> tutorials;
    engine::BindableEvent<> OnTutorialStarted;
    engine::BindableEvent<> OnTutorialFinished;
};

} // namespace VelmoraGame::TutorialSystem
