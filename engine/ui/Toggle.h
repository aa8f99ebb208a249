#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;
struct UiTypeRegistration;

// An on/off switch (on unless its data says otherwise); a click flips it while it is interactable. Toggles of
// one group are exclusive: one turning on turns the others off, and unless the group allows it, the last one
// on cannot be turned off.
class Toggle : public Selectable {
public:
    BindableEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    friend struct UiTypeRegistration;

    void Set(bool value, bool notify);

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

} // namespace engine
