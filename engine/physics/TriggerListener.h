#pragma once

namespace engine {

class Collider;

// Implemented by components (besides deriving from Component) that react to trigger volumes. When a
// collider starts or stops touching another and at least one of the two is a trigger, every listener
// component on the first collider's object hears about the second, and every listener on the second's
// object hears about the first. Notifications come in the fixed step; an exit also comes at once when
// either collider is disabled, deactivated or destroyed. Listeners hear them whether enabled or not
// (so that a disabled component can wake itself), except those already being destroyed.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;

protected:
    TriggerListener() = default;
    TriggerListener(const TriggerListener&) = default;
    TriggerListener& operator=(const TriggerListener&) = default;
    ~TriggerListener() = default;
};

} // namespace engine
