#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

// Makes its toggles exclusive (see Toggle). Toggles join while they are enabled, in that order.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The first toggle of the group that is on; nothing when none is.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    std::size_t toggleCount() const;

protected:
    void Start() override;

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(const Toggle& toggle, bool notify);
    // Without switch-off, exactly one toggle is on.
    void EnsureValidState();

    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
