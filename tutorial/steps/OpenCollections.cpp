#include "tutorial/steps/OpenCollections.h"

#include "engine/ui/Button.h"
#include "tutorial/steps/StepSupport.h"

namespace VelmoraGame::TutorialSystem {

void OpenCollections::Start() {
    if (engine::Button* button = collectionsButton.Get()) {
        steps::PresentButton(*button);
        Watch(*button);
    }
}

} // namespace VelmoraGame::TutorialSystem
