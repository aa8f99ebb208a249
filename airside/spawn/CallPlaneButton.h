#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

class Spawner;
enum class AircraftRefusal;

// The face of the player's call for an aircraft: a shade over the button that shrinks while the
// spawner's cooldown runs, and a short notice saying why a call (tap or key) brought nothing.
class CallPlaneButton : public engine::Component {
public:
    engine::Ref<Spawner> spawner;
    // Stretched over the button from its left edge; its right anchor follows the cooldown left.
    engine::Ref<engine::RectTransform> cooldownShade;
    engine::Ref<engine::SceneObject> notice;
    engine::Ref<engine::Text> noticeText;
    float noticeSeconds = 1.6F;
    std::string noFreeStandText = "No free stand";
    // The seconds left are written after it, then "s".
    std::string cooldownText = "Next plane in ";

    void ShowRefusal(AircraftRefusal refusal);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowCooldown(float fraction);
    void ShowNotice(const std::string& text);

    float shownFraction_ = -1.0F;
    engine::SequenceHandle noticeSequence_;
};
