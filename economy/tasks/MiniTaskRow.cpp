/*
 * Shows one task in a set of widgets and cross-fades between its task face and its claim face.
 * SetMiniTask stores a copy of the task and refreshes the widgets from the shared asset, so it has
 * to be called again after a count changes. The idle events show and hide the hand on the strength
 * of that copy. A widget reference that is not set is simply passed over.
 */
#include "economy/tasks/MiniTaskRow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/events/EventManager.h"

using VelmoraGame::EventSystem::EventManager;

void MiniTaskRow::Awake() {
    // Starting at alpha 0 is what makes the first SetMiniTask fade the row in.
    if (engine::CanvasGroup* group = taskGroup.Get()) {
        group->alpha = 0.0F;
    }
}

void MiniTaskRow::OnEnable() {
    EventManager::StartListening("OnIdle", engine::Bind<&MiniTaskRow::OnIdle>(*this));
    EventManager::StartListening("OnIdleExit", engine::Bind<&MiniTaskRow::OnIdleExit>(*this));
}

// Removes the same two bindings that OnEnable adds, so the pairs must be changed together.
void MiniTaskRow::OnDisable() {
    EventManager::StopListening("OnIdle", engine::Bind<&MiniTaskRow::OnIdle>(*this));
    EventManager::StopListening("OnIdleExit", engine::Bind<&MiniTaskRow::OnIdleExit>(*this));
}

void MiniTaskRow::Start() {
    if (engine::Button* button = claimButton.Get()) {
        button->onClick.AddListener(engine::Bind<&MiniTaskRow::Claim>(*this));
    }
    if (engine::Button* button = focusButton.Get()) {
        button->onClick.AddListener(engine::Bind<&MiniTaskRow::Focus>(*this));
    }
    // The claim face takes no input until SetClaimFace turns it on.
    if (engine::CanvasGroup* group = claimGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // Counts the start as idle, so a row that already has a task shows its hand without waiting
    // for the event.
    OnIdle();
}

void MiniTaskRow::SetMiniTask(const MiniTask* task) {
    if (!task || !task->miniTaskSO) {
        return;
    }
    // Only a fully hidden face is faded in, so an ordinary count refresh does not restart the
    // fade.
    if (const engine::CanvasGroup* group = taskGroup.Get(); group && group->alpha <= 0.0F) {
        FadeTaskFace(1.0F);
    }
    // Being a copy, it does not follow later changes to the caller's isCompleted flag.
    miniTask = *task;
    const MiniTaskSO& asset = *task->miniTaskSO;
    if (engine::Text* label = description.Get()) {
        label->SetText(textInfo.ToTitleCase(textInfo.ToLower(asset.description)));
    }
    if (engine::Text* label = count.Get()) {
        label->SetText(CountText(asset));
    }
    if (engine::Slider* slider = countSlider.Get()) {
        engine::ValueTo(*slider, static_cast<float>(asset.currentCount), kFadeSeconds);
        slider->SetMaxValue(static_cast<float>(asset.count));
    }
    if (engine::Text* label = reward.Get()) {
        label->SetText(std::to_string(asset.reward));
    }
    if (engine::Image* image = icon.Get()) {
        image->sprite = asset.icon;
    }
    if (engine::SceneObject* search = searchIcon.Get()) {
        search->SetActive(task->HasTarget());
    }
}

void MiniTaskRow::FadeTaskFace(float alpha) {
    if (engine::CanvasGroup* group = taskGroup.Get()) {
        engine::FadeTo(*group, alpha, kFadeSeconds);
    }
}

// Input switches at once while the two alphas take kFadeSeconds, so a claim face on its way out no
// longer takes clicks.
void MiniTaskRow::SetClaimFace(bool shown) {
    if (engine::Button* button = claimButton.Get(); button && shown) {
        button->interactable = true;
    }
    if (engine::CanvasGroup* group = claimGroup.Get()) {
        group->interactable = shown;
        group->blocksRaycasts = shown;
        engine::FadeTo(*group, shown ? 1.0F : 0.0F, kFadeSeconds);
    }
    FadeTaskFace(shown ? 0.0F : 1.0F);
}

void MiniTaskRow::ActivateClaimButton() {
    SetClaimFace(true);
}

void MiniTaskRow::DeactivateClaimButton() {
    SetClaimFace(false);
}

void MiniTaskRow::Toggle(bool state) {
    FadeTaskFace(state ? 1.0F : 0.0F);
}

void MiniTaskRow::ToggleHand(bool state) {
    if (engine::SceneObject* object = hand.Get()) {
        object->SetActive(state);
    }
}

// disableHand blocks only the showing; OnIdleExit hides the hand whatever the flag says.
void MiniTaskRow::OnIdle() {
    if (miniTask && miniTask->HasTarget() && !disableHand) {
        ToggleHand(true);
    }
}

void MiniTaskRow::OnIdleExit() {
    ToggleHand(false);
}

// Compares the asset by address, while the overload below compares by name.
bool MiniTaskRow::IsEqual(const MiniTaskSO* task) const {
    return miniTask && miniTask->miniTaskSO == task;
}

bool MiniTaskRow::IsEqual(std::string_view taskName) const {
    return HasTask() && miniTask->miniTaskSO->taskName == taskName;
}
