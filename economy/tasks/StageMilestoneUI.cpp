/*
 * Switches one milestone between prize and done mark, fills in the prize, and pays the reward with
 * a short pop. Each reference is tested on its own, so a milestone lacking some parts still
 * updates the rest.
 */
#include "economy/tasks/StageMilestoneUI.h"

#include "economy/rewards/RewardSO.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/util/NumberFormatter.h"

namespace {

void PunchIcon(engine::SceneObject* object) {
    if (object) {
        engine::Tween::PunchScale(object->transform(), glm::vec3(0.1F), 0.2F, 10, 1.0F).SetLink(*object);
    }
}

} // namespace

void StageMilestoneUI::SetDoneStatus(bool isDone) {
    if (engine::SceneObject* prize = prizeIconObject.Get()) {
        prize->SetActive(!isDone);
    }
    if (engine::SceneObject* done = doneIconObject.Get()) {
        done->SetActive(isDone);
    }
}

void StageMilestoneUI::SetPrizeIcon(const std::string& sprite, float amount) {
    if (engine::Image* image = prizeIconImage.Get()) {
        image->sprite = sprite;
    }
    if (engine::Text* label = prizeIconTMP.Get()) {
        label->SetText(NumberFormatter::Do(amount, true));
    }
}

void StageMilestoneUI::GetPrize(RewardSO* reward) {
    if (reward) {
        const engine::SceneObject* done = doneIconObject.Get();
        // The reward is given the done mark's position, or this component's own when there is no
        // mark.
        reward->RewardPlayer(done ? done->transform().position() : transform().position(), true);
    }
    // Runs without a reward too, so a part lacking one still animates.
    Pop();
}

void StageMilestoneUI::Pop() {
    PunchIcon(prizeIconObject.Get());
    PunchIcon(doneIconObject.Get());
}
