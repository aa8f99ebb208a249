/*
 * Fills the popup from one model, fades and scales it into view, and on a claim hands the reward
 * to MoneyPopper and hides the object. Claim works from the model that Init stored, so it does
 * nothing until Init has been given one. A widget whose reference is empty is skipped.
 */
#include "airside/aircraft/AircraftPopup.h"

#include "airside/vehicles/VehicleSO.h"
#include "economy/rewards/MoneyPopper.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/util/ExtensionMethods.h"

void AircraftPopup::Init(VehicleSO* model) {
    vehicleSO = model;
    if (!model) {
        return;
    }
    if (engine::Text* label = aircraftName.Get()) {
        label->SetText(model->vehicleName);
    }
    if (engine::Text* label = rewardText.Get()) {
        label->SetText(ExtensionMethods::Format(model->reward));
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.0F;
        engine::FadeTo(*group, 1.0F, kShowSeconds).SetLink(*this);
    }
    if (engine::Image* image = aircraftImage.Get()) {
        image->sprite = model->icon;
        // Starting from zero gives the tween a distance to cover; OutBack overshoots full size
        // before settling.
        image->transform().SetLocalScale(glm::vec3(0.0F));
        engine::Tween::Scale(image->transform(), 1.0F, kShowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetLink(*this);
    }
    sceneObject().SetActive(true);
}

void AircraftPopup::Claim() {
    if (!vehicleSO) {
        return;
    }
    // Without a reward there are no pops, but the popup still closes.
    if (vehicleSO->reward > 0.0F) {
        PopSettings settings;
        settings.count = kRewardPops;
        settings.value = vehicleSO->reward;
        if (const engine::Text* label = rewardText.Get()) {
            settings.source = label->transform().position();
        }
        settings.uiSpace = true;
        MoneyPopper::Spawn("Money", settings);
    }
    sceneObject().SetActive(false);
}
