/*
 * Converts pointer positions to a value, and the value to anchors for the fill and the handle.
 * Both pointer handlers end in SetFromPointer, which finds a fraction along the track and passes
 * it on through SetNormalizedValue to Set. Set clamps, stores, updates the visuals and only then
 * notifies, so listeners see a slider that is already up to date.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    // Written directly instead of through Set, so start-up raises no onValueChanged and the
    // visuals are placed even when the value did not change.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

float Slider::ClampValue(float input) const {
    // The bounds are sorted first because std::clamp is undefined when the lower one exceeds the
    // upper, and a slider may have minValue above maxValue.
    const float clamped = std::clamp(input, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers ? std::nearbyint(clamped) : clamped;
}

void Slider::Set(float input, bool notify) {
    const float next = ClampValue(input);
    if (next == value_) {
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    // Set returns early when the value still fits, but its fraction may have moved: with value 6
    // in 0 to 10, a new minimum of 2 changes it from 0.6 to 0.5.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    return std::abs(range) < 1e-6F ? 0.0F : std::clamp((value_ - minValue_) / range, 0.0F, 1.0F);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0F, 1.0F));
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::axis() const {
    return (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
}

void Slider::UpdateVisuals() {
    const float fraction = normalizedValue();
    const int along = axis();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 min(0.0F);
        glm::vec2 max(1.0F);
        Image* image = fill->GetComponent<Image>();
        if (image && image->imageType == ImageType::Filled) {
            image->SetFillAmount(fraction);
        } else if (reversed()) {
            // A reversed fill grows from the far end: a fraction of 0.25 spans the anchors 0.75 to
            // 1.
            min[along] = 1.0F - fraction;
        } else {
            max[along] = fraction;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min(0.0F);
        glm::vec2 max(1.0F);
        // Both anchors meet at one point along the axis and span the whole parent across it.
        min[along] = max[along] = reversed() ? 1.0F - fraction : fraction;
        handle->SetAnchors(min, max);
    }
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::SetFromPointer(const PointerEvent& event) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // The handle and the fill move inside their parents' rectangles; the slider's own otherwise.
    RectTransform* track = GetComponent<RectTransform>();
    // The handle's parent is preferred; the fill's counts only when the handle is unset or its
    // parent has no RectTransform.
    for (RectTransform* moving : {handleRect.Get(), fillRect.Get()}) {
        const Transform* parent = moving ? moving->transform().parent() : nullptr;
        if (auto* container = parent ? parent->Owner().GetComponent<RectTransform>() : nullptr) {
            track = container;
            break;
        }
    }
    if (!track) {
        return;
    }
    const auto ray = ScreenPointRay(*track, event.position, event.worldCamera);
    const auto local =
        ray ? track->RayToLocalPoint(ray->origin, ray->direction, ray->forwardOnly) : std::nullopt;
    const Rect area = track->rect();
    const int along = axis();
    // The value stays as it is when the ray misses, or when the track has no length to divide by.
    if (!local || area.size()[along] <= 0.0F) {
        return;
    }
    // Measured from the area's minimum, so the local origin may lie anywhere: in an area from -100
    // to 100, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed. Clamping holds the value
    // at an end while the pointer is dragged beyond it.
    const float fraction = std::clamp(((*local)[along] - area.min()[along]) / area.size()[along], 0.0F, 1.0F);
    SetNormalizedValue(reversed() ? 1.0F - fraction : fraction);
}

} // namespace engine
