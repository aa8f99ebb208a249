#pragma once

#include "framework/events/SingletonComponent.h"

#include <string_view>

namespace engine {
class Scene;
}

namespace VelmoraGame::LevelSystem {

// Knows where the splash, selector and tutorial scenes lie in the build list and maps level numbers
// to level scenes; levels cycle after the last level scene.
class LevelManager : public Singleton::SingletonComponent<LevelManager> {
public:
    bool hasSplashScreen = false;
    bool hasLevelSelector = false;
    bool hasTutorial = false;
    int selectorIndex = 0;
    int tutorialIndex = -1;
    float levelStartTime = 0.0F;
    int startingLevel = 1;

    bool HasTutorialScene() const { return hasTutorial; }
    int CurrentLevel() const;
    int LevelCount() const;
    int SessionLevelCount() const;

    void OpenLevel(int level);
    void NextLevel();
    void Restart();
    void OpenTutorialLevel();
    void OpenBuildIndex(int index);
    bool CheckSceneAtIndex(int index, std::string_view name) const;

    void OnLevelStarted() {}
    void OnLevelCompleted() {}
    void OnLevelFailed() {}
    void OnGameOver() {}
    void OnGameFinished();

protected:
    void ChildAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(engine::Scene& scene);
    int FirstLevelIndex() const;
    void Load(int buildIndex);
    // Leaving the scene: running tweens stop where they are, without their completion.
    void StopAllTweens();
};

} // namespace VelmoraGame::LevelSystem
