/*
 * Shows the state of aircraft calls in two independent ways. Each frame Update polls the spawner's
 * cooldown and resizes the shade, while refusals arrive through OnAircraftRefused and pop up a
 * timed notice. OnEnable subscribes to the refusals, and OnDisable both unsubscribes and stops a
 * running notice animation.
 */
#include "airside/spawn/CallPlaneButton.h"

#include "airside/spawn/Spawner.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kNoticeGrowSeconds = 0.15F;
constexpr float kNoticeShrinkSeconds = 0.12F;

} // namespace

void CallPlaneButton::OnEnable() {
    if (Spawner* source = spawner.Get()) {
        source->OnAircraftRefused.Add<&CallPlaneButton::ShowRefusal>(*this);
    }
    if (engine::SceneObject* shown = notice.Get()) {
        // OnDisable may have stopped the animation half way with the notice still visible, so it
        // is hidden here.
        shown->SetActive(false);
    }
    // -1 lies outside the 0 to 1 range of real fractions, so the first Update is certain to write
    // the shade.
    shownFraction_ = -1.0F;
}

void CallPlaneButton::OnDisable() {
    if (Spawner* source = spawner.Get()) {
        source->OnAircraftRefused.Remove<&CallPlaneButton::ShowRefusal>(*this);
    }
    noticeSequence_.Kill();
}

void CallPlaneButton::Update() {
    const Spawner* source = spawner.Get();
    ShowCooldown(source ? source->CooldownRemaining() / Spawner::kCooldownSeconds : 0.0F);
}

void CallPlaneButton::ShowCooldown(float fraction) {
    if (fraction == shownFraction_) {
        return;
    }
    shownFraction_ = fraction;
    engine::RectTransform* shade = cooldownShade.Get();
    if (!shade) {
        return;
    }
    // With 1.5 s of 3 s left the fraction is 0.5 and the right anchor sits half way across; at 0
    // the shade is switched off.
    shade->sceneObject().SetActive(fraction > 0.0F);
    shade->SetAnchorMax({fraction, shade->anchorMax().y});
}

void CallPlaneButton::ShowRefusal(AircraftRefusal refusal) {
    if (refusal == AircraftRefusal::NoFreeStand) {
        ShowNotice(noFreeStandText);
        return;
    }
    const Spawner* source = spawner.Get();
    const float left = source ? source->CooldownRemaining() : Spawner::kCooldownSeconds;
    // Rounded up and kept at 1 or more: 2.1 s left reads 3s, and a cooldown just run out reads 1s,
    // not 0s.
    const int seconds = std::max(1, static_cast<int>(std::ceil(left)));
    ShowNotice(cooldownText + std::to_string(seconds) + "s");
}

void CallPlaneButton::ShowNotice(const std::string& text) {
    engine::SceneObject* shown = notice.Get();
    if (!shown) {
        return;
    }
    if (engine::Text* label = noticeText.Get()) {
        label->SetText(text);
    }
    // A sequence still running would go on scaling the notice and hide the new text at its end.
    noticeSequence_.Kill();
    shown->SetActive(true);
    shown->transform().SetLocalScale(glm::vec3(0.0F));
    const engine::Ref<engine::SceneObject> target(*shown);
    noticeSequence_ = engine::Tween::Sequence()
                          .Append(engine::Tween::Scale(shown->transform(), 1.0F, kNoticeGrowSeconds)
                                      .SetEase(engine::Ease::OutBack))
                          .AppendInterval(noticeSeconds)
                          .Append(engine::Tween::Scale(shown->transform(), 0.0F, kNoticeShrinkSeconds))
                          .AppendCallback([target] {
                              if (engine::SceneObject* object = target.Get()) {
                                  object->SetActive(false);
                              }
                          })
                          .SetLink(*this);
}
