/*
 * Holds an on/off state and keeps it in step with an optional group. Joining, through OnEnable or
 * SetGroup, registers first and then, if the toggle is on, turns the other members off.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
    if (ToggleGroup* joined = group_.Get()) {
        joined->Register(*this);
        if (isOn_) {
            joined->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* joined = group_.Get()) {
        joined->Unregister(*this);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* previous = group_.Get()) {
        previous->Unregister(*this);
    }
    group_ = group;
    // A disabled toggle only remembers its group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        if (isOn_) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    const bool wasOn = isOn_;
    isOn_ = value;
    ToggleGroup* joined = group_.Get();
    if (joined && joined->isActiveAndEnabled() && isActiveAndEnabled()) {
        // isOn_ already holds the new value, so AnyTogglesOn no longer counts this toggle.
        // Switching off the only one that is on therefore finds none, puts it back on, and raises
        // no event below since the state equals wasOn.
        if (isOn_ || (!joined->AnyTogglesOn() && !joined->allowSwitchOff)) {
            isOn_ = true;
            joined->NotifyToggleOn(*this, notify);
        }
    }
    if (notify && isOn_ != wasOn) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

} // namespace engine
