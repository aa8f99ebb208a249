#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/input/Finger.h"
#include "engine/input/Key.h"
#include "engine/reflect/Callback.h"
#include "engine/ui/UiEventSystem.h"

#include <array>
#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct InputSettings {
    // A press lifted within this many real seconds, having travelled no further than the tap distance,
    // is a tap.
    float tapSeconds = 0.2F;
    // The tap distance: this many pixels at the reference density, scaled to the screen's density.
    float tapTravelReferencePixels = 100.0F;
    float referenceDpi = 200.0F;
    // Keyboard axes move towards a pressed direction at this rate per second, and back to 0 at the
    // gravity rate; pressing the opposite way snaps through 0.
    float axisSensitivity = 3.0F;
    float axisGravity = 3.0F;
    // "Mouse ScrollWheel" per wheel notch.
    float scrollAxisPerNotch = 0.1F;
};

// Keys, keyboard axes, the mouse and fingers, one frame at a time. Every input enters through the
// injection calls below, from the SDL front end and from tests and scripted players alike, and takes
// effect at the start of the next frame, in the order given. So within a frame every component sees
// the same keys down and fingers moved, whenever it runs.
//
// Presses and releases of fingers go to the UI first (its UiEventSystem: buttons are pressed and
// clicked), and each finger records whether it started over a UI element. A finger lifted soon enough
// without travelling is a tap: onFingerTap hears every tap, onWorldTap only those not over the UI.
// Notifications are raised at the start of the frame, before the fixed steps and updates.
//
// Axes: "Horizontal" (A/D, left/right arrows), "Vertical" (S/W, down/up arrows), each -1..1, and
// "Mouse ScrollWheel" (the wheel's movement this frame). GetAxis smooths the keyboard axes, GetAxisRaw
// does not; an unknown axis name is 0 with a warning.
class InputSystem final : public FrameSystem {
public:
    explicit InputSystem(World& world, InputSettings settings = {});
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    const char* Name() const override { return "input"; }
    void BeginFrame(World& world) override;

    // The input system of the running world, or nothing.
    static InputSystem* TryCurrent();

    // Injection.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Down and up within one frame.
    void TapKey(Key key);
    void PressFinger(int index, const glm::vec2& screenPoint);
    void MoveFinger(int index, const glm::vec2& screenPoint);
    void ReleaseFinger(int index, const glm::vec2& screenPoint);
    // A press and release at one point within one frame (finger 0, the mouse).
    void Tap(const glm::vec2& screenPoint, int index = 0);
    // Pressed at from in the next frame, moved in equal steps over the following frames, lifted at to
    // in the frame after the last step.
    void Drag(const glm::vec2& from, const glm::vec2& to, int frames, int index = 0);
    // Two fingers (1 and 2) level with each other around centre, their distance going from startSpread
    // to endSpread pixels over the frames, then lifted.
    void Pinch(const glm::vec2& centre, float startSpread, float endSpread, int frames);
    void MoveMouse(const glm::vec2& screenPoint);
    // Positive away from the user (zoom in).
    void ScrollWheel(float notches);

    // State of the current frame.
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);
    glm::vec2 mousePosition() const { return mousePosition_; }
    float scrollNotches() const { return scrollNotches_; }
    const std::vector<Finger>& fingers() const { return fingers_; }
    const Finger* FindFinger(int index) const;
    // The tap distance for the current screen.
    float TapTravelPixels() const;

    Callback<const Finger&> onFingerDown;
    Callback<const Finger&> onFingerUp;
    Callback<const Finger&> onFingerTap;
    Callback<const Finger&> onWorldTap;

    UiEventSystem& ui() { return ui_; }
    bool IsPointerOverUi(const glm::vec2& screenPoint) { return ui_.IsPointerOverUi(screenPoint); }

private:
    enum class EventKind { KeyDown, KeyUp, FingerDown, FingerMove, FingerUp, MouseMove, Scroll };
    struct Event {
        EventKind kind = EventKind::KeyDown;
        int dueFrame = 0;
        Key key = Key::None;
        int finger = 0;
        glm::vec2 position{0.0F};
        float amount = 0.0F;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct AxisState {
        float value = 0.0F;
        float raw = 0.0F;
    };

    void Queue(Event event, int framesFromNow);
    void QueueKey(EventKind kind, Key key);
    void QueueFinger(EventKind kind, int index, const glm::vec2& screenPoint);
    void EndPreviousFrame(float realDelta);
    void AimWorldCanvases(const World& world);
    void Apply(const Event& event);
    void ApplyFingerDown(int index, const glm::vec2& position);
    void ApplyFingerMove(int index, const glm::vec2& position);
    void ApplyFingerUp(int index, const glm::vec2& position);
    Finger* Find(int index);
    void UpdateAxes(float realDelta);
    float KeyAxis(Key negative, Key negativeAlternative, Key positive, Key positiveAlternative) const;
    const KeyState& State(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
    KeyState& State(Key key) { return keys_[static_cast<std::size_t>(key)]; }
    // Looks an axis up; nothing (and one warning per name) for an unknown one.
    const AxisState* FindAxis(std::string_view name);

    World& world_;
    InputSettings settings_;
    UiEventSystem ui_;
    std::vector<Event> events_;
    std::vector<Event> later_;
    std::array<KeyState, kKeyCount> keys_{};
    std::vector<Finger> fingers_;
    glm::vec2 mousePosition_{0.0F};
    float scrollNotches_ = 0.0F;
    AxisState horizontal_;
    AxisState vertical_;
    AxisState scroll_;
    std::set<std::string, std::less<>> warnedAxes_;
    // The frame whose input is current.
    int frame_ = 0;
};

} // namespace engine
