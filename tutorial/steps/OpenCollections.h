#pragma once

#include "tutorial/steps/ButtonClickStep.h"

namespace VelmoraGame::TutorialSystem {

// Points at a button and frames it; done when it is clicked.
class OpenCollections : public ButtonClickStep {
public:
    engine::Ref<engine::Button> collectionsButton;

protected:
    void Start() override;
};

} // namespace VelmoraGame::TutorialSystem
