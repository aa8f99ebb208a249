#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;
struct UiTypeRegistration;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, shown by stretching fillRect (or filling its image, when that
// is a filled image) and by moving handleRect along the slider. Pressing and dragging on an
// interactable slider sets the value under the pointer. The value is always clamped (and rounded with
// wholeNumbers); onValueChanged is raised only when it actually changes.
class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    BindableEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    // Changing a bound clamps the value again, which may raise onValueChanged.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void Awake() override;

private:
    friend struct UiTypeRegistration;

    float ClampValue(float input) const;
    void Set(float input, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEvent& event);
    bool reversed() const;
    int axis() const;

    float minValue_ = 0.0F;
    float maxValue_ = 1.0F;
    float value_ = 0.0F;
};

} // namespace engine
