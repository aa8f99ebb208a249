#include "tutorial/system/TutorialStepChecker.h"

#include "tutorial/system/TutorialManager.h"

namespace VelmoraGame::TutorialSystem {

void TutorialStepChecker::Update() {
    CheckStep();
}

void TutorialStepChecker::Next() {
    TutorialManager::Instance()->NextTutorial();
}

} // namespace VelmoraGame::TutorialSystem
