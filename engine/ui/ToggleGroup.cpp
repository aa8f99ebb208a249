/*
 * Keeps the list of joined toggles and turns the others off when one comes on. Toggles register
 * and unregister themselves and report turning on through NotifyToggleOn, while Start settles the
 * state they begin with. Members are held as references that can yield null, so the walks test
 * each one.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::Register(Toggle& toggle) {
    const bool known = std::any_of(toggles_.begin(), toggles_.end(),
                                   [&](const Ref<Toggle>& member) { return member.Get() == &toggle; });
    // Both OnEnable and SetGroup register, and a second entry would be counted twice by
    // toggleCount.
    if (!known) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& member) { return member.Get() == &toggle; });
}

std::size_t ToggleGroup::toggleCount() const {
    return static_cast<std::size_t>(std::count_if(toggles_.begin(), toggles_.end(),
                                                  [](const Ref<Toggle>& member) { return member.Get(); }));
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& member : toggles_) {
        if (Toggle* toggle = member.Get(); toggle && toggle->isOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
    // By copy: the toggles' listeners may join or leave the group.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& member : members) {
        Toggle* other = member.Get();
        if (!other || other == &toggle || !other->isOn_) {
            continue;
        }
        // Set directly, so the group is not consulted again through Toggle::Set, and before the
        // event, so a listener reads the toggle as off.
        other->isOn_ = false;
        if (notify) {
            other->onValueChanged.Invoke(false);
        }
    }
}

void ToggleGroup::SetAllTogglesOff() {
    const bool previous = allowSwitchOff;
    // Otherwise Toggle::Set would switch the last toggle still on straight back on in an active
    // group.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& member : members) {
        if (Toggle* toggle = member.Get()) {
            toggle->SetIsOn(false);
        }
    }
    allowSwitchOff = previous;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff) {
        return;
    }
    Toggle* active = ActiveToggle();
    if (!active) {
        for (const Ref<Toggle>& member : toggles_) {
            if (Toggle* toggle = member.Get()) {
                toggle->SetIsOn(true);
                // Leaving at once also matters because listeners of SetIsOn may have changed
                // toggles_ during the loop.
                return;
            }
        }
        return;
    }
    // Several toggles may start on. The first in joining order stays on: with A off and B and C
    // on, B stays and C is turned off.
    NotifyToggleOn(*active, true);
}

} // namespace engine
