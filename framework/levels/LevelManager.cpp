/*
 * Finds the special scenes in the build list once, at awake, and from then on turns saved level
 * numbers into build indexes to load. The index arithmetic expects the level scenes at the end of
 * the list, straight after the selector and then the tutorial where those exist. The saved number
 * keeps growing while the scenes repeat, so a level number is not a scene index. Each scene load
 * also restarts the timer that OnGameFinished reads for its log line.
 */
#include "framework/levels/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"

#include <charconv>

namespace VelmoraGame::LevelSystem {
namespace {

using EventSystem::EventManager;

constexpr std::string_view kSplashScreen = "SplashScreen";
constexpr std::string_view kLevelSelector = "LevelSelector";
constexpr std::string_view kTutorial = "Tutorial";

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    // Ample room for the shortest form of a float. to_chars writes no terminating zero, so the
    // string's end comes from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

void LevelManager::ChildAwake() {
    const int count = world().scenes().sceneCountInBuildSettings();
    for (int index = 0; index < count; ++index) {
        if (CheckSceneAtIndex(index, kSplashScreen)) {
            hasSplashScreen = true;
        } else if (CheckSceneAtIndex(index, kLevelSelector)) {
            hasLevelSelector = true;
            selectorIndex = index;
        } else if (CheckSceneAtIndex(index, kTutorial)) {
            hasTutorial = true;
            tutorialIndex = index;
        }
    }
    // Remembered so that SessionLevelCount can tell the progress since awake: starting at 4 and
    // now at 7 gives 3.
    startingLevel = CurrentLevel();
}

// Each subscription here has its counterpart in OnDisable; a new event has to be added to both, or
// it would still be bound after the component is disabled.
void LevelManager::OnEnable() {
    world().scenes().sceneLoaded.Add<&LevelManager::OnSceneLoaded>(*this);
    EventManager::StartListening("OnLevelStarted", engine::Bind<&LevelManager::OnLevelStarted>(*this));
    EventManager::StartListening("OnLevelCompleted", engine::Bind<&LevelManager::OnLevelCompleted>(*this));
    EventManager::StartListening("OnLevelFailed", engine::Bind<&LevelManager::OnLevelFailed>(*this));
    EventManager::StartListening("OnGameFinished", engine::Bind<&LevelManager::OnGameFinished>(*this));
    EventManager::StartListening("OnGameOver", engine::Bind<&LevelManager::OnGameOver>(*this));
}

void LevelManager::OnDisable() {
    world().scenes().sceneLoaded.Remove<&LevelManager::OnSceneLoaded>(*this);
    EventManager::StopListening("OnLevelStarted", engine::Bind<&LevelManager::OnLevelStarted>(*this));
    EventManager::StopListening("OnLevelCompleted", engine::Bind<&LevelManager::OnLevelCompleted>(*this));
    EventManager::StopListening("OnLevelFailed", engine::Bind<&LevelManager::OnLevelFailed>(*this));
    EventManager::StopListening("OnGameFinished", engine::Bind<&LevelManager::OnGameFinished>(*this));
    EventManager::StopListening("OnGameOver", engine::Bind<&LevelManager::OnGameOver>(*this));
}

void LevelManager::OnSceneLoaded(engine::Scene&) {
    levelStartTime = static_cast<float>(world().time().time());
}

void LevelManager::OnGameFinished() {
    const float seconds = static_cast<float>(world().time().time()) - levelStartTime;
    engine::Log::Info("LevelManager :: LevelCompleted : " + FloatText(seconds));
}

int LevelManager::CurrentLevel() const {
    return SaveData::CurrentLevel();
}

int LevelManager::LevelCount() const {
    // Special scenes don't count as levels: 13 scenes with a selector, a splash and a tutorial
    // leave 10.
    const int special = (hasLevelSelector ? 1 : 0) + (hasSplashScreen ? 1 : 0) + (hasTutorial ? 1 : 0);
    return world().scenes().sceneCountInBuildSettings() - special;
}

int LevelManager::SessionLevelCount() const {
    return CurrentLevel() - startingLevel;
}

bool LevelManager::CheckSceneAtIndex(int index, std::string_view name) const {
    const std::string sceneName = world().scenes().SceneNameAt(index);
    return !sceneName.empty() && sceneName == name;
}

// Where the cycle starts again after the last scene: just past the selector, and one further if
// there is a tutorial. With the selector at 1 and a tutorial at 2 this is 3.
int LevelManager::FirstLevelIndex() const {
    return (hasLevelSelector ? selectorIndex + 1 : 0) + (hasTutorial ? 1 : 0);
}

void LevelManager::Load(int buildIndex) {
    world().scenes().LoadScene(buildIndex);
}

void LevelManager::StopAllTweens() {
    if (auto* tweens = world().GetSystem<engine::TweenSystem>()) {
        tweens->KillAll(false);
    }
}

void LevelManager::OpenLevel(int level) {
    // Levels are numbered from 1, so lower requests are stored as 1; this also keeps the remainder
    // below from going negative.
    SaveData::SetCurrentLevel(level < 1 ? 1 : level);
    const int count = LevelCount();
    if (count <= 0) {
        return;
    }
    // With 10 levels, the selector at 1 and a tutorial at 2, level 12 gives 11 % 10 = 1, then 1 +
    // 2 + 1 = 4, the second level scene. The count check above keeps the divisor from being zero.
    int index = (CurrentLevel() - 1) % count;
    if (hasLevelSelector) {
        index += selectorIndex + 1;
    }
    if (hasTutorial) {
        index += 1;
    }
    Load(index);
}

void LevelManager::NextLevel() {
    StopAllTweens();
    // Saved before the load, so the next scene already reads the new number.
    SaveData::SetCurrentLevel(CurrentLevel() + 1);
    if (LevelCount() <= 0) {
        return;
    }
    const auto& scenes = world().scenes();
    const int active = scenes.activeScene().buildIndex();
    // Goes by the active scene rather than the saved number. At the end of the build list only the
    // scene wraps round; the level number goes on rising.
    const bool isLast = active == scenes.sceneCountInBuildSettings() - 1;
    Load(isLast ? FirstLevelIndex() : active + 1);
}

void LevelManager::Restart() {
    if (LevelCount() != 0) {
        Load(world().scenes().activeScene().buildIndex());
    }
}

void LevelManager::OpenTutorialLevel() {
    StopAllTweens();
    // Level 0 stands for the tutorial, so the NextLevel call that follows it saves level 1.
    SaveData::SetCurrentLevel(0);
    Load(tutorialIndex);
}

void LevelManager::OpenBuildIndex(int index) {
    StopAllTweens();
    Load(index);
}

} // namespace VelmoraGame::LevelSystem
