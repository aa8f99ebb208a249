#pragma once

#include "framework/events/SingletonComponent.h"
#include "tutorial/system/Tutorial.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace VelmoraGame::TutorialSystem {

// Runs one authored tutorial at a time, step by step: exactly one step's checker is enabled while its
// step is current. Finished tutorials are remembered in the preferences; the steps are not, so an
// interrupted tutorial starts again from its first step. The main tutorial ("Main") starts by itself
// on the first frame until it has been finished once.
class TutorialManager : public Singleton::SingletonComponent<TutorialManager> {
public:
    static constexpr std::string_view kMainKey = "Main";

    std::string tutorialKey;
    std::vector<Tutorial> tutorials;
    std::vector<TutorialData> tutorialDatas;
    int activeTutorialIndex = -1;
    std::vector<engine::Ref<engine::SceneObject>> objToActivated;

    // The data of the tutorial started last; none before the first start.
    TutorialData* currentTutorialData();
    bool isTutorialFinished() const { return tutorials.empty(); }
    bool HasActiveTutorial() const { return activeTutorialIndex >= 0; }

    void StartTutorial(std::string key);
    void NextTutorial();
    void CloseTutorialSystem();
    void ForceFinishTutorial(std::string key);
    void ForceFinish();

protected:
    void Start() override;

private:
    int FindData(std::string_view key) const;
    void SetCheckerEnabled(int stepIndex, bool enabled);
    void ShowStepMessage(const Tutorial& step);
    void Finish();

    int currentData_ = -1;
};

} // namespace VelmoraGame::TutorialSystem
