/*
 * Plays the flight of one pooled icon as a tween sequence: wait, grow while scattering, fly to the
 * target, land. Pop stores the kind and the settings because Land needs them about a second later,
 * when it reports the share to MoneyPopper and hands the object back to the pool.
 */
#include "economy/rewards/PopUI.h"

#include "economy/rewards/MoneyPopper.h"
#include "economy/rewards/PoppedSO.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/util/ExtensionMethods.h"

namespace {

constexpr float kMaximumRandomDelay = 0.5F;
constexpr float kGrowSeconds = 0.25F;
constexpr float kScatterSeconds = 0.5F;
constexpr float kFlySeconds = 0.5F;

} // namespace

void PopUI::Start() {
    audioManager = AudioManager::Instance();
}

void PopUI::OnDestroy() {
    // The landing callback holds this object's pointer, so the sequence must not outlive it.
    sequence.Kill();
}

void PopUI::Pop(const PoppedSO* popped, const PopSettings& settings) {
    if (!popped) {
        return;
    }
    popped_ = popped;
    settings_ = settings;
    Show(*popped, settings);
    const float delay = StartDelay(settings);
    const glm::vec3 scatter = ScatterPoint(settings);
    engine::Transform& self = transform();
    // The object is reused between bursts, so a leftover sequence is stopped before it can move
    // the icon or land a second time.
    sequence.Kill();
    sequence = engine::Tween::Sequence();
    // Growing and scattering start together and the longer one takes 0.5 seconds, so the flight
    // begins 0.5 seconds after the delay and the landing comes at 1.0.
    sequence.AppendInterval(delay)
        .Append(engine::Tween::Scale(self, scale, kGrowSeconds))
        .Join(engine::Tween::Move(self, scatter, kScatterSeconds).SetEase(engine::Ease::OutCirc))
        .Append(engine::Tween::Move(self, settings.target, kFlySeconds).SetEase(engine::Ease::InCirc))
        .AppendCallback([this] { Land(); })
        .SetLink(*this);
}

void PopUI::Show(const PoppedSO& popped, const PopSettings& settings) {
    if (engine::Image* image = icon.Get()) {
        image->sprite = popped.sprite;
        if (auto* rect = image->GetComponent<engine::RectTransform>()) {
            rect->SetSize({popped.size, popped.size});
        }
    }
    if (engine::Text* label = amountField.Get()) {
        // The value is already this pop's share. Kinds without text get an empty string, which
        // clears an amount left from an earlier use.
        label->SetText(popped.hasText ? ExtensionMethods::Format(settings.value) : std::string());
    }
}

float PopUI::StartDelay(const PopSettings& settings) {
    // A zero interval means a random delay of up to half a second only while hasInterval is set;
    // otherwise it means no delay. Any other interval is used as given for each pop of the burst.
    if (settings.interval == 0.0F && settings.hasInterval) {
        return world().random().Range(0.0F, kMaximumRandomDelay);
    }
    return settings.interval;
}

glm::vec3 PopUI::ScatterPoint(const PopSettings& settings) {
    const glm::vec2 p = world().random().InsideUnitCircle();
    return {settings.source.x + p.x * settings.scatterRange, settings.source.y + p.y * settings.scatterRange,
            settings.source.z};
}

void PopUI::Land() {
    // Back to zero scale, so that the next use grows from nothing.
    transform().SetLocalScale(glm::vec3(0.0F));
    if (AudioManager* audio = audioManager.Get()) {
        audio->PlaySFX("pop");
    }
    // The credit comes before the return, because another Pop on this object overwrites both
    // stored members.
    MoneyPopper::OnPopUIReached(popped_, settings_);
    MoneyPopper::Instance()->ReturnPop(sceneObject());
}
