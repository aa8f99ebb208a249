#include "tutorial/system/TutorialManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tutorial/system/TutorialStepChecker.h"
#include "tutorial/system/TutorialSystem.h"

namespace VelmoraGame::TutorialSystem {
namespace {

using EventSystem::EventManager;

constexpr std::string_view kFinishedEvent = "OnTutorialFinished";

} // namespace

void TutorialManager::Start() {
    if (!SaveData::IsTutorialFinished()) {
        StartTutorial(std::string(kMainKey));
    }
}

TutorialData* TutorialManager::currentTutorialData() {
    if (currentData_ < 0 || currentData_ >= static_cast<int>(tutorialDatas.size())) {
        return nullptr;
    }
    return &tutorialDatas[static_cast<std::size_t>(currentData_)];
}

int TutorialManager::FindData(std::string_view key) const {
    for (std::size_t i = 0; i < tutorialDatas.size(); ++i) {
        if (tutorialDatas[i].key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TutorialManager::StartTutorial(std::string key) {
    if (HasActiveTutorial()) {
        engine::Log::Warning("Another tutorial already active " + tutorialKey + " - " + key);
        return;
    }
    const int found = FindData(key);
    if (found < 0) {
        CloseTutorialSystem();
        engine::Log::Warning("TutorialData not found with key: " + key);
        return;
    }
    if (SaveData::GetTutorialFinish(key)) {
        CloseTutorialSystem();
        return;
    }
    engine::Log::Info("Tutorial active " + key);
    currentData_ = found;
    TutorialData& data = tutorialDatas[static_cast<std::size_t>(found)];
    data.OnTutorialStarted.Invoke();
    tutorials = data.tutorials;
    activeTutorialIndex = -1;
    tutorialKey = std::move(key);
    if (!tutorials.empty()) {
        NextTutorial();
    } else {
        Finish();
    }
}

void TutorialManager::NextTutorial() {
    const int count = static_cast<int>(tutorials.size());
    if (tutorials.empty() || activeTutorialIndex >= count) {
        return;
    }
    if (activeTutorialIndex >= 0) {
        SetCheckerEnabled(activeTutorialIndex, false);
    }
    ++activeTutorialIndex;
    if (activeTutorialIndex < count) {
        SetCheckerEnabled(activeTutorialIndex, true);
        ShowStepMessage(tutorials[static_cast<std::size_t>(activeTutorialIndex)]);
        return;
    }
    Finish();
}

void TutorialManager::SetCheckerEnabled(int stepIndex, bool enabled) {
    if (TutorialStepChecker* checker = tutorials[static_cast<std::size_t>(stepIndex)].stepChecker.Get()) {
        checker->SetEnabled(enabled);
    }
}

void TutorialManager::ShowStepMessage(const Tutorial& step) {
    TutorialSystem* presentation = TutorialSystem::Instance();
    const bool hasMessage = !step.message.empty();
    presentation->ToggleTutorialText(hasMessage);
    if (hasMessage) {
        presentation->SetTextPositon(step.textPosition);
        presentation->ShowText(step.message);
    }
}

void TutorialManager::Finish() {
    EventManager::TriggerEvent(kFinishedEvent, tutorialKey);
    CloseTutorialSystem();
    if (TutorialData* data = currentTutorialData()) {
        data->OnTutorialFinished.Invoke();
    }
}

void TutorialManager::CloseTutorialSystem() {
    if (tutorialKey == kMainKey) {
        EventManager::TriggerEvent(kFinishedEvent);
        SaveData::SetIsTutorialFinished(true);
    } else if (!tutorialKey.empty()) {
        SaveData::SetTutorialFinish(tutorialKey, true);
    }
    for (const engine::Ref<engine::SceneObject>& object : objToActivated) {
        if (engine::SceneObject* target = object.Get()) {
            target->SetActive(true);
        }
    }
    TutorialSystem::Instance()->ToggleTutorialText(false);
    engine::Log::Info("OnTutorialFinished: All set");
}

void TutorialManager::ForceFinishTutorial(std::string key) {
    const int found = FindData(key);
    if (found < 0) {
        engine::Log::Warning("TutorialData not found with key: " + key);
        return;
    }
    SaveData::SetTutorialFinish(key, true);
    if (found == currentData_) {
        CloseTutorialSystem();
    }
}

void TutorialManager::ForceFinish() {
    SaveData::SetIsTutorialFinished(true);
    CloseTutorialSystem();
    EventManager::TriggerEvent(kFinishedEvent);
}

} // namespace VelmoraGame::TutorialSystem
