#include "tutorial/system/TutorialChecker.h"

#include "framework/data/SaveData.h"

namespace VelmoraGame::TutorialSystem {

void TutorialChecker::Start() {
    if (SaveData::IsTutorialFinished()) {
        onTutorialFinished.Invoke();
    }
}

} // namespace VelmoraGame::TutorialSystem
